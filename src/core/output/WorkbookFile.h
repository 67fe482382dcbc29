#pragma once

#include <QString>

class Sheet;

// Where exported workbooks go and how they get there.
namespace WorkbookFile {

// The configured folder, else "c:\faxprint" on Windows and ~/faxprint elsewhere.
QString defaultFolder();

// True when the fax number is digits and '-' only (or empty), so that it
// names a file in the folder and nothing else.
bool isFileNameFaxNumber(const QString &faxNumber);

// folder + "/" + fax number + ".xls"; throws OutputRefused for a fax number
// that is not digits and '-' only.
QString pathFor(const QString &folder, const QString &faxNumber);

// Writes the workbook to a temporary file beside the target and renames it
// over the target only when complete, so a failed export leaves any earlier
// file as it was (see SafeFile). Creates the folder. Throws AppError (or
// OutputRefused for a target that is not a regular file) with a clear message.
void save(const Sheet &sheet, const QString &path);

} // namespace WorkbookFile
