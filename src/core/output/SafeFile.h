#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all: the bytes go to a new temporary file in
// the target's folder, every write is checked, the file is flushed to disk and
// closed, and only then renamed over the target. A failure leaves an earlier
// file as it was and removes the temporary one.
//
// The target must be a regular file or not exist yet. A symbolic link to a
// regular file is replaced by the new file; what it points to is never
// written. A device, a FIFO, a socket or a folder is refused, and so is a
// link to one of them or to nothing, which stays as it was.
//
// "-" means standard output: the bytes are written there, checked and flushed.
namespace SafeFile {

// Throws OutputRefused for a target that is not a regular file, AppError for
// a failed write; the Korean message names the file and the cause (disk
// full, no permission, read-only, ...).
void write(const QString &path, const QByteArray &bytes);

// Whether the path names standard output ("-").
bool isStandardOutput(const QString &path);

// Throws OutputRefused for an empty path, or when the target exists and is
// neither a regular file nor a link to one; what write() checks first.
void checkTarget(const QString &path);

// The cause of a failed system call, in Korean, for the user.
QString describeError(int error);

} // namespace SafeFile
