#include "SafeFile.h"

#include "OutputRefused.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SafeFile {

QString describeError(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("디스크 공간이 부족합니다.");
    case EACCES:
    case EPERM:
        return QStringLiteral("쓰기 권한이 없습니다.");
    case EROFS:
        return QStringLiteral("읽기 전용 저장소입니다.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("폴더가 없습니다.");
    case EISDIR:
        return QStringLiteral("같은 이름의 폴더가 있습니다.");
    case EIO:
        return QStringLiteral("입출력 오류가 났습니다.");
    case ENAMETOOLONG:
        return QStringLiteral("파일 이름이 너무 깁니다.");
    default:
        return QStringLiteral("시스템 오류 %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

namespace {

[[noreturn]] void fail(const QString &path, const QString &cause)
{
    throw AppError(QStringLiteral("파일을 저장하지 못했습니다: %1\n%2\n이전 파일은 그대로 남아 있습니다.").arg(path, cause));
}

[[noreturn]] void refuse(const QString &path, const QString &cause)
{
    throw OutputRefused(QStringLiteral("이 경로에는 파일을 저장할 수 없습니다: %1\n%2").arg(path, cause));
}

#ifndef _WIN32

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    QByteArray name;
    int fd = -1;
    bool kept = false;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty() && !kept)
            ::unlink(name.constData());
    }
};

mode_t newFileMode()
{
    // What a plain create would give: 0666 less the process's umask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

#endif

} // namespace

#ifndef _WIN32
// The mode the new file takes: an earlier regular file's, else a plain create's.
static mode_t checkedMode(const QString &path)
{
    struct stat existing {};
    if (::lstat(QFile::encodeName(path).constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            refuse(path, QStringLiteral("같은 이름의 폴더가 있습니다."));
        if (S_ISREG(existing.st_mode))
            return existing.st_mode & 07777;
        if (!S_ISLNK(existing.st_mode))
            refuse(path, QStringLiteral("일반 파일이 아닙니다 (장치, FIFO 등)."));
    } else if (errno != ENOENT && errno != ENOTDIR) {
        fail(path, describeError(errno));
    }
    return newFileMode();
}
#endif

void checkTarget(const QString &path)
{
#ifndef _WIN32
    checkedMode(path);
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        refuse(path, QStringLiteral("일반 파일이 아닙니다."));
#endif
}

void write(const QString &path, const QByteArray &bytes)
{
#ifndef _WIN32
    const QByteArray target = QFile::encodeName(path);
    const mode_t mode = checkedMode(path);

    const QFileInfo info(path);
    TemporaryFile tmp;
    tmp.name = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName()
                                 + QStringLiteral(".XXXXXX"));
    tmp.fd = ::mkostemp(tmp.name.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        const int error = errno;
        tmp.name.clear();
        fail(path, describeError(error));
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(tmp.fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(path, describeError(errno));
        }
        data += n;
        left -= n;
    }
    if (::fchmod(tmp.fd, mode) != 0 || ::fsync(tmp.fd) != 0)
        fail(path, describeError(errno));
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0)
        fail(path, describeError(errno));
    if (::rename(tmp.name.constData(), target.constData()) != 0)
        fail(path, describeError(errno));
    tmp.kept = true;
#else
    checkTarget(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        fail(path, file.errorString());
#endif
}

} // namespace SafeFile
