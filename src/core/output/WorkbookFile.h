#pragma once

#include <QString>

class Sheet;

// Where exported workbooks go and how they get there.
namespace WorkbookFile {

// The configured folder, else "c:\faxprint" on Windows and ~/faxprint elsewhere.
QString defaultFolder();

// folder + "/" + fax number + ".xls"
QString pathFor(const QString &folder, const QString &faxNumber);

// Writes the workbook to a temporary file beside the target and renames it
// over the target only when complete, so a failed export leaves any earlier
// file as it was. Creates the folder. Throws AppError with a clear message.
void save(const Sheet &sheet, const QString &path);

} // namespace WorkbookFile
