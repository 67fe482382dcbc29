/*
 * Writes bytes either to standard output, for "-", or as a whole replacement of a regular file. On
 * POSIX, checkedMode inspects the target with lstat, refuses anything that is not a regular file
 * or a link to one, and chooses the new file's mode. write then fills a hidden temporary file
 * beside the target, sets its mode, syncs, closes and renames it over the target; TemporaryFile
 * removes it on any throw before the rename. On Windows, QSaveFile performs the replacement after
 * checkTarget. Refusals throw OutputRefused through refuse, and failures throw AppError through
 * fail with describeError's cause.
 */
#include "SafeFile.h"

#include "OutputRefused.h"
#include "text/MessageText.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SafeFile {

// Maps an errno value to a user message; an unlisted code shows its number and the system's own
// text. EDQUOT is grouped with a full disk only where the platform defines it.
QString describeError(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("디스크 공간이 부족합니다.");
    case EACCES:
    case EPERM: return QStringLiteral("쓰기 권한이 없습니다.");
    case EROFS: return QStringLiteral("읽기 전용 저장소입니다.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("폴더가 없습니다.");
    case EISDIR: return QStringLiteral("같은 이름의 폴더가 있습니다.");
    case EIO: return QStringLiteral("입출력 오류가 났습니다.");
    case ENAMETOOLONG: return QStringLiteral("파일 이름이 너무 깁니다.");
    case EPIPE: return QStringLiteral("출력을 받는 쪽이 닫혔습니다.");
    default: return QStringLiteral("시스템 오류 %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

namespace {

// Used once the target has passed its checks, so the message can state that the earlier file is
// untouched.
[[noreturn]] void fail(const QString &path, const QString &cause)
{
    throw AppError(QStringLiteral("파일을 저장하지 못했습니다: %1\n%2\n이전 파일은 그대로 남아 있습니다.")
                       .arg(shownInMessage(path), cause));
}

[[noreturn]] void refuse(const QString &path, const QString &cause)
{
    throw OutputRefused(
        QStringLiteral("이 경로에는 파일을 저장할 수 없습니다: %1\n%2").arg(shownInMessage(path), cause));
}

// Everything or an error: standard output is a stream, not a file to replace.
void writeStandardOutput(const QByteArray &bytes)
{
    // A short write or a failed flush both fail; errno gives the cause.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0)
        throw AppError(QStringLiteral("표준 출력에 쓰지 못했습니다: %1").arg(describeError(errno)));
}

#ifndef _WIN32
// What a file type is called in a refusal.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("폴더");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("장치");
    if (S_ISFIFO(mode))
        return QStringLiteral("FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("소켓");
    return QStringLiteral("일반 파일이 아닌 것");
}
#endif

#ifndef _WIN32

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    // The mkostemp template, which mkostemp rewrites in place to the name of the created file.
    QByteArray name;
    // -1 means there is nothing for the destructor to close.
    int fd = -1;
    // Set after a successful rename, so that the destructor leaves the renamed file alone.
    bool kept = false;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty() && !kept)
            ::unlink(name.constData());
    }
};

// umask can only be read by setting it, so it is set and then restored at once; for example, a
// umask of 027 gives 0640.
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
    const QByteArray name = QFile::encodeName(path);
    struct stat existing { };
    if (::lstat(name.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            refuse(path, QStringLiteral("같은 이름의 폴더가 있습니다."));
        if (S_ISREG(existing.st_mode))
            return existing.st_mode & 07777;
        if (!S_ISLNK(existing.st_mode))
            refuse(path, QStringLiteral("일반 파일이 아닙니다 (%1).").arg(kindOf(existing.st_mode)));
        // A link is replaced by the new file only when it points to a regular
        // file: one to a device (/dev/stdout, say), a FIFO, a socket, a folder
        // or nothing stays as it is.
        struct stat target { };
        // stat follows the link, unlike the lstat above, so it sees what the link points to.
        if (::stat(name.constData(), &target) != 0)
            refuse(path, QStringLiteral("가리키는 파일이 없는 링크입니다."));
        if (!S_ISREG(target.st_mode))
            refuse(path, QStringLiteral("링크가 일반 파일이 아닌 %1 을(를) 가리킵니다. 표준 출력에는 - 를 쓰세요.")
                             .arg(kindOf(target.st_mode)));
    } else if (errno != ENOENT && errno != ENOTDIR) {
        fail(path, describeError(errno));
    }
    return newFileMode();
}
#endif

bool isStandardOutput(const QString &path)
{
    return path == QLatin1String("-");
}

void checkTarget(const QString &path)
{
    if (path.isEmpty())
        refuse(path, QStringLiteral("파일 이름이 비어 있습니다."));
    if (isStandardOutput(path))
        return;
#ifndef _WIN32
    // Only the refusals matter here; the mode is dropped.
    checkedMode(path);
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        refuse(path, QStringLiteral("일반 파일이 아닙니다."));
#endif
}

void write(const QString &path, const QByteArray &bytes)
{
    if (isStandardOutput(path))
        return writeStandardOutput(bytes);
    // Tested after "-", so standard output never reaches the file checks.
    if (path.isEmpty())
        refuse(path, QStringLiteral("파일 이름이 비어 있습니다."));
#ifndef _WIN32
    const QByteArray target = QFile::encodeName(path);
    const mode_t mode = checkedMode(path);

    const QFileInfo info(path);
    TemporaryFile tmp;
    // Keeping the temporary file in the target's folder keeps the rename on one filesystem;
    // mkostemp replaces the trailing XXXXXX.
    tmp.name = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName()
                                 + QStringLiteral(".XXXXXX"));
    tmp.fd = ::mkostemp(tmp.name.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        const int error = errno;
        // Clearing the name stops the destructor from unlinking a template that never became a
        // file.
        tmp.name.clear();
        fail(path, describeError(error));
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // write may store fewer bytes than asked, so the loop advances by n; a call interrupted by a
    // signal is retried.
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
    // The mode is set and the data synced before the rename, so the target name only ever shows
    // the complete file with its final permissions.
    if (::fchmod(tmp.fd, mode) != 0 || ::fsync(tmp.fd) != 0)
        fail(path, describeError(errno));
    const int fd = tmp.fd;
    // fd is reset before close, so a failed close is not retried by the destructor.
    tmp.fd = -1;
    if (::close(fd) != 0)
        fail(path, describeError(errno));
    // rename replaces a symbolic link itself and never writes through it.
    if (::rename(tmp.name.constData(), target.constData()) != 0)
        fail(path, describeError(errno));
    tmp.kept = true;
#else
    checkTarget(path);
    // QSaveFile writes beside the target, and only commit() replaces it; if any step fails,
    // errorString() becomes the cause.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        fail(path, file.errorString());
#endif
}

} // namespace SafeFile
