#pragma once

#include "output/ReportLayout.h"

class QWidget;

// The print preview of a laid-out report: opens maximised, the user prints
// from it; returns when it is closed.
namespace ReportPreview {

void show(QWidget *parent, const ReportLayout &layout);

} // namespace ReportPreview
