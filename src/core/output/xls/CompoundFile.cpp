#include "CompoundFile.h"

#include "AppError.h"

#include <QtEndian>

namespace CompoundFile {

namespace {

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;

void put16(QByteArray &b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray &b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (type != 0) {
        for (int i = 0; i < name.size() && i < 31; ++i)
            put16(e, i * 2, name.at(i).unicode());
        put16(e, 64, quint16((qMin<qsizetype>(name.size(), 31) + 1) * 2));
    }
    e[66] = char(type);
    e[67] = 1; // black
    put32(e, 68, kNoStream); // left sibling
    put32(e, 72, kNoStream); // right sibling
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

QByteArray withSingleStream(const QString &streamName, QByteArray stream)
{
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));

    // Sectors: the stream, one directory sector, then the FAT sectors.
    const int dirSector = streamSectors;
    int fatSectors = 1;
    while ((streamSectors + 1 + fatSectors) > fatSectors * (kSector / 4))
        ++fatSectors;
    if (fatSectors > kHeaderDifat)
        throw AppError(QStringLiteral("통합 문서가 너무 커서 저장할 수 없습니다."));
    const int firstFat = dirSector + 1;

    QByteArray header(kSector, '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.replace(0, 8, QByteArray(signature, 8));
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version 3
    put16(header, 28, 0xFFFE); // little-endian
    put16(header, 30, 9);      // 512-byte sectors
    put16(header, 32, 6);      // 64-byte mini sectors
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, quint32(dirSector));
    put32(header, 56, 4096);        // mini stream cutoff
    put32(header, 60, kEndOfChain); // no mini FAT
    put32(header, 64, 0);
    put32(header, 68, kEndOfChain); // no DIFAT sectors
    put32(header, 72, 0);
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? quint32(firstFat + i) : kFree);

    QByteArray directory;
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);

    QByteArray fat(fatSectors * kSector, '\0');
    for (int i = 0; i < fatSectors * (kSector / 4); ++i)
        put32(fat, i * 4, kFree);
    for (int i = 0; i < streamSectors; ++i)
        put32(fat, i * 4, i + 1 < streamSectors ? quint32(i + 1) : kEndOfChain);
    put32(fat, dirSector * 4, kEndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, (firstFat + i) * 4, kFatSector);

    return header + stream + directory + fat;
}

} // namespace CompoundFile
