/*
 * Works out where exported workbooks go and writes them there. pathFor builds "<fax number>.xls"
 * inside a folder and accepts only fax numbers made of digits and dashes. save creates the target
 * folder, renders the sheet with BiffWriter::xlsFile and hands the bytes to SafeFile::write, which
 * replaces any earlier file as a whole.
 */
#include "WorkbookFile.h"
#include "text/MessageText.h"
#include "text/TextHelpers.h"

#include "OutputRefused.h"
#include "SafeFile.h"
#include "xls/BiffWriter.h"
#include "xls/Sheet.h"

#include <QDir>
#include <QFileInfo>

namespace WorkbookFile {

QString defaultFolder()
{
#ifdef _WIN32
    return QStringLiteral("c:\\faxprint");
#else
    return QDir::homePath() + QStringLiteral("/faxprint");
#endif
}

bool isFileNameFaxNumber(const QString &faxNumber)
{
    return isDigitsAndDashes(faxNumber);
}

QString pathFor(const QString &folder, const QString &faxNumber)
{
    if (!isFileNameFaxNumber(faxNumber))
        throw OutputRefused(
            QStringLiteral("팩스번호에는 숫자와 '-'만 쓸 수 있습니다: %1").arg(shownInMessage(faxNumber)));
    return QDir(folder).filePath(faxNumber + QStringLiteral(".xls"));
}

void save(const Sheet &sheet, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // "-" is standard output, so no folder is created for it; mkpath also succeeds when the folder
    // already exists.
    if (!SafeFile::isStandardOutput(path) && !QDir().mkpath(folder))
        throw AppError(QStringLiteral("엑셀 파일을 저장할 폴더를 만들 수 없습니다: %1").arg(shownInMessage(folder)));
    SafeFile::write(path, BiffWriter::xlsFile(sheet));
}

} // namespace WorkbookFile
