#pragma once

#include "output/ReportLayout.h"

#include <QByteArray>

class QPagedPaintDevice;
class QPainter;

// Draws a laid-out report. Millimetres become device units through the
// device's resolution; the painter is never scaled, so fonts keep their
// point sizes.
namespace ReportPainter {

void paintPage(QPainter &painter, const ReportLayout &layout, int page, double dpiX, double dpiY);

// Every page onto a paged device (a printer or a PDF writer) set to the
// paper's full page; starts a new device page between report pages.
void paint(QPagedPaintDevice &device, const ReportLayout &layout);

// The report as the bytes of a PDF file.
QByteArray pdf(const ReportLayout &layout);

// Writes the report as a PDF file, whole or not at all (see SafeFile);
// throws AppError when the file cannot be written.
void writePdf(const ReportLayout &layout, const QString &path);

} // namespace ReportPainter
