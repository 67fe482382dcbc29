#pragma once

#include <QByteArray>
#include <QString>

class Sheet;

// The Excel 97-2003 workbook format: a BIFF8 "Workbook" stream in an OLE2
// compound file, with one worksheet. Korean text is written as Unicode.
namespace BiffWriter {

// The BIFF8 stream of a workbook holding the sheet.
QByteArray workbookStream(const Sheet &sheet, const QString &sheetName = QStringLiteral("Sheet1"));

// The whole .xls file.
QByteArray xlsFile(const Sheet &sheet, const QString &sheetName = QStringLiteral("Sheet1"));

} // namespace BiffWriter
