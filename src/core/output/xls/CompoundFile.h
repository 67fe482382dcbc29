#pragma once

#include <QByteArray>
#include <QString>

// An OLE2 compound file (version 3, 512-byte sectors) holding one stream
// under the root storage. Streams shorter than 4096 bytes are padded to that
// size so that they live in ordinary sectors and need no mini stream.
namespace CompoundFile {

QByteArray withSingleStream(const QString &streamName, QByteArray stream);

} // namespace CompoundFile
