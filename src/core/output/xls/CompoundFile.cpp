/*
 * Builds, in memory, an OLE2 file image holding one stream. withSingleStream pads the stream and
 * sizes the FAT and DIFAT so they describe every sector, their own included. It then joins the
 * header, the stream sectors, one directory sector, the FAT and the DIFAT in that order, which is
 * also their sector numbering. directoryEntry supplies the 128-byte directory records.
 */
#include "CompoundFile.h"

#include "AppError.h"

#include <QtEndian>

namespace CompoundFile {

namespace {

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;

void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// Type 0 marks an unused record, whose name and name length stay zero. The length field counts
// bytes including the terminating zero: "Workbook" gives (8 + 1) * 2 = 18.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (type != 0) {
        for (int i = 0; i < name.size() && i < 31; ++i)
            put16(e, i * 2, name.at(i).unicode());
        put16(e, 64, quint16((qMin<qsizetype>(name.size(), 31) + 1) * 2));
    }
    e[66] = char(type);
    e[67] = 1;               // black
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
    // The recorded size includes the padding up to 4096 bytes but not the rounding to whole
    // sectors on the next lines.
    const quint32 streamSize = quint32(stream.size());
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));

    // Sectors: the stream, one directory sector, the FAT sectors, then the
    // DIFAT sectors that list the FAT sectors past the header's 109.
    const int dirSector = streamSectors;
    constexpr int perSector = kSector / 4;
    // Each DIFAT sector holds 127 FAT sector numbers plus a link to the next, so FAT sectors past
    // the header's 109 need the ceiling of (fat - 109) / 127 DIFAT sectors: 110 FAT sectors need
    // 1, 237 need 2.
    auto difatFor = [](int fat) {
        return fat > kHeaderDifat ? (fat - kHeaderDifat + perSector - 2) / (perSector - 1) : 0;
    };
    int fatSectors = 1;
    // The FAT has one entry per sector, 128 per FAT sector, and the FAT and DIFAT sectors count
    // too: an 8-sector stream needs 8 + 1 + 1 = 10 entries, so one FAT sector suffices.
    while ((streamSectors + 1 + fatSectors + difatFor(fatSectors)) > fatSectors * perSector)
        ++fatSectors;
    const int difatSectors = difatFor(fatSectors);
    const int firstFat = dirSector + 1;
    const int firstDifat = firstFat + fatSectors;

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
    put32(header, 68, difatSectors ? quint32(firstDifat) : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? quint32(firstFat + i) : kFree);

    QByteArray directory;
    // Child 1 is the stream's record, the next in this sector. The root owns no mini stream, hence
    // end of chain and size 0. The two empty records fill the sector to 512 bytes.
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
    for (int i = 0; i < difatSectors; ++i)
        put32(fat, (firstDifat + i) * 4, kDifatSector);

    QByteArray difat(difatSectors * kSector, '\0');
    for (int i = 0; i < difatSectors; ++i) {
        for (int j = 0; j < perSector - 1; ++j) {
            // The numbering continues after the header's 109 entries. The last slot of each DIFAT
            // sector links to the next DIFAT sector or ends the chain.
            const int listed = kHeaderDifat + i * (perSector - 1) + j;
            put32(difat, (i * perSector + j) * 4, listed < fatSectors ? quint32(firstFat + listed) : kFree);
        }
        put32(difat, (i * perSector + perSector - 1) * 4,
              i + 1 < difatSectors ? quint32(firstDifat + i + 1) : kEndOfChain);
    }

    // Sector n starts at file offset (n + 1) * 512, just past the header.
    return header + stream + directory + fat + difat;
}

} // namespace CompoundFile
