#include "WorkbookFile.h"

#include "AppError.h"
#include "xls/BiffWriter.h"
#include "xls/Sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace WorkbookFile {

QString defaultFolder()
{
#ifdef _WIN32
    return QStringLiteral("c:\\faxprint");
#else
    return QDir::homePath() + QStringLiteral("/faxprint");
#endif
}

QString pathFor(const QString &folder, const QString &faxNumber)
{
    return QDir(folder).filePath(faxNumber + QStringLiteral(".xls"));
}

void save(const Sheet &sheet, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("엑셀 파일을 저장할 폴더를 만들 수 없습니다: %1").arg(folder));
    const QByteArray bytes = BiffWriter::xlsFile(sheet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("엑셀 파일을 저장할 수 없습니다: %1\n%2").arg(path, file.errorString()));
}

} // namespace WorkbookFile
