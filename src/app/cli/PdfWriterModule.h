#pragma once

#include <QString>

struct ReportLayout;

// The entry point of the PDF writer module: writes the report as a PDF with
// Qt's GUI module (offscreen when there is no display). Returns an empty
// text on success, the error's text otherwise.
extern "C" Q_DECL_EXPORT QString faxorders_write_report_pdf(const ReportLayout &layout, const QString &path);
extern "C" using WriteReportPdfFunction = QString(*)(const ReportLayout &layout, const QString &path);
inline constexpr const char *kWriteReportPdfSymbol = "faxorders_write_report_pdf";
