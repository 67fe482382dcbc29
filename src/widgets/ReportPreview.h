#pragma once

#include "output/ReportLayout.h"

#include <functional>

class QWidget;

// The print preview of a laid-out report: opens maximised, the user prints
// from it; returns when it is closed.
namespace ReportPreview {

void show(QWidget *parent, const ReportLayout &layout);

// Replaces the preview (tests look at the layout instead); empty restores it.
void setHandler(std::function<void(const ReportLayout &)> handler);

} // namespace ReportPreview
