#include "BiffWriter.h"

#include "CompoundFile.h"
#include "OutputRefused.h"
#include "Sheet.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace BiffWriter {

namespace {

constexpr int kMaxRecordData = 8224;

// Little-endian record data.
class Data {
public:
    Data &u8(int v)
    {
        bytes_.append(char(v & 0xFF));
        return *this;
    }
    Data &u16(int v)
    {
        u8(v);
        u8(v >> 8);
        return *this;
    }
    Data &u32(quint32 v)
    {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
        return *this;
    }
    Data &f64(double v)
    {
        char raw[8];
        qToLittleEndian(v, raw);
        bytes_.append(raw, 8);
        return *this;
    }
    Data &utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // A string with an 8-bit length, stored as UTF-16.
    Data &shortString(const QString &s) { return u8(int(s.size())).u8(1).utf16(s); }
    // A string with a 16-bit length, stored as UTF-16.
    Data &longString(const QString &s) { return u16(int(s.size())).u8(1).utf16(s); }
    const QByteArray &bytes() const { return bytes_; }
    int size() const { return int(bytes_.size()); }

private:
    QByteArray bytes_;
};

class Stream {
public:
    void record(int type, const QByteArray &data)
    {
        out_.append(char(type & 0xFF)).append(char(type >> 8));
        out_.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
        out_.append(data);
    }
    void record(int type, const Data &data) { record(type, data.bytes()); }
    qsizetype position() const { return out_.size(); }
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, out_.data() + at); }
    const QByteArray &bytes() const { return out_; }

private:
    QByteArray out_;
};

void bof(Stream &s, int type)
{
    s.record(0x0809, Data().u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(6));
}

struct FontKey {
    QString name;
    double points;
    bool bold;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return ::qHash(k.name, seed) ^ ::qHash(qRound(k.points * 20)) ^ ::qHash(k.bold);
}

Data fontRecord(const FontKey &f)
{
    Data d;
    // Bold also in the option bits, where some readers look for it.
    d.u16(qRound(f.points * 20)).u16(f.bold ? 1 : 0).u16(0x7FFF).u16(f.bold ? 700 : 400).u16(0).u8(0).u8(0);
    d.u8(0x81); // Hangul character set
    d.u8(0).shortString(f.name);
    return d;
}

// Built-in number formats; others get codes from 164 on.
int builtinFormat(const QString &format)
{
    if (format.isEmpty())
        return 0;
    if (format == QLatin1String("0"))
        return 1;
    if (format == QLatin1String("#,##0"))
        return 3;
    if (format == QLatin1String("@"))
        return 49;
    return -1;
}

// The default palette's index of a colour (RGB); yellow is entry 13.
int paletteIndex(quint32 rgb)
{
    static const quint32 palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    for (int i = 0; i < 8; ++i)
        if ((rgb & 0xFFFFFF) == palette[i])
            return 8 + i;
    return 13;
}

Data xfRecord(int font, int format, const Sheet::Style *style)
{
    Data d;
    d.u16(font).u16(format);
    if (!style) {
        // A style XF (Normal and its companions).
        d.u16(0xFFF5).u8(0x20).u8(0).u8(0).u8(0).u32(0).u32(0).u16(0x20C0);
        return d;
    }
    d.u16(0x0001);                             // locked, parent: the Normal style
    d.u8((style->centred ? 2 : 0) | (2 << 4)); // horizontal, vertical bottom
    d.u8(0);                                   // rotation
    d.u8(style->shrinkToFit ? 0x10 : 0);
    d.u8(0xFC);                                // every attribute its own
    const int line = style->borders ? 1 : 0;   // thin
    const int colour = style->borders ? 8 : 0; // black
    d.u32(quint32(line | line << 4 | line << 8 | line << 12 | colour << 16 | colour << 23));
    const bool filled = style->fill.has_value();
    d.u32(quint32(colour | colour << 7 | (filled ? 1u : 0u) << 26));
    d.u16((filled ? paletteIndex(*style->fill) : 0x40) | 0x41 << 7);
    return d;
}

// The row heights an application would give rows whose fonts are larger than
// the standard one, so that the file shows right even where nothing recomputes them.
double autoHeight(double points)
{
    return std::ceil(points * 1.3 * 4) / 4;
}

} // namespace

QByteArray workbookStream(const Sheet &sheet, const QString &sheetName)
{
    if (sheet.lastRow() >= Sheet::kMaxRows || sheet.lastColumn() > 255)
        throw OutputRefused(
            QStringLiteral("엑셀 파일 한 시트에 담을 수 없는 크기입니다 (%L1행, 256열까지).").arg(Sheet::kMaxRows));
    // Fonts and cell formats in use.
    QList<FontKey> fonts;
    QHash<FontKey, int> fontIndex;
    auto fontOf = [&](const Sheet::Style &st) {
        const FontKey key{st.fontName.isEmpty() ? sheet.standardFont() : st.fontName,
                          st.fontPoints > 0 ? st.fontPoints : sheet.standardPoints(), st.bold};
        auto it = fontIndex.constFind(key);
        if (it != fontIndex.constEnd())
            return *it;
        fonts << key;
        const int index = int(fonts.size()) + 4; // 0-3 are the defaults, 4 is never used
        fontIndex.insert(key, index);
        return index;
    };
    QStringList customFormats;
    auto formatOf = [&](const QString &format) {
        const int builtin = builtinFormat(format);
        if (builtin >= 0)
            return builtin;
        if (!customFormats.contains(format))
            customFormats << format;
        return 164 + int(customFormats.indexOf(format));
    };
    QList<Sheet::Style> styles;
    QHash<QPair<int, int>, int> cellXf;
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        int index = int(styles.indexOf(it->style));
        if (index < 0) {
            index = int(styles.size());
            styles << it->style;
        }
        cellXf.insert(it.key(), 16 + index);
    }
    QList<int> styleFonts, styleFormats;
    for (const Sheet::Style &st : styles) {
        styleFonts << fontOf(st);
        styleFormats << formatOf(st.numberFormat);
    }

    // Shared strings.
    QStringList strings;
    QHash<QString, int> stringIndex;
    int stringRefs = 0;
    for (const Sheet::Cell &c : sheet.cells()) {
        if (c.value.typeId() != QMetaType::QString)
            continue;
        ++stringRefs;
        const QString text = c.value.toString();
        if (!stringIndex.contains(text)) {
            stringIndex.insert(text, int(strings.size()));
            strings << text;
        }
    }

    Stream s;
    bof(s, 0x0005);
    s.record(0x0042, Data().u16(1200)); // CODEPAGE: UTF-16
    s.record(0x003D, Data().u16(0).u16(0).u16(0x25BC).u16(0x1572).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    const FontKey standard{sheet.standardFont(), sheet.standardPoints(), false};
    for (int i = 0; i < 4; ++i)
        s.record(0x0031, fontRecord(standard));
    for (const FontKey &f : fonts)
        s.record(0x0031, fontRecord(f));
    for (int i = 0; i < customFormats.size(); ++i)
        s.record(0x041E, Data().u16(164 + i).longString(customFormats.at(i)));
    for (int i = 0; i < 15; ++i)
        s.record(0x00E0, xfRecord(0, 0, nullptr));
    const Sheet::Style plain;
    s.record(0x00E0, xfRecord(0, 0, &plain)); // 15: the default cell format
    for (int i = 0; i < styles.size(); ++i)
        s.record(0x00E0, xfRecord(styleFonts.at(i), styleFormats.at(i), &styles.at(i)));
    s.record(0x0293, Data().u16(0x8000).u8(0).u8(0xFF)); // STYLE: Normal
    const qsizetype sheetOffsetAt = s.position() + 4;
    s.record(0x0085, Data().u32(0).u16(0).shortString(sheetName)); // BOUNDSHEET, offset patched below

    // SST, with CONTINUE records where it outgrows one record. A string's
    // header never splits; its characters may, each piece then starting with
    // its option byte.
    {
        QByteArray current = Data().u32(quint32(stringRefs)).u32(quint32(strings.size())).bytes();
        int type = 0x00FC;
        auto flush = [&] {
            s.record(type, current);
            current.clear();
            type = 0x003C;
        };
        for (const QString &text : strings) {
            if (current.size() + 3 + 2 > kMaxRecordData)
                flush();
            current += Data().u16(int(text.size())).u8(1).bytes();
            qsizetype done = 0;
            while (done < text.size()) {
                const qsizetype room = (kMaxRecordData - current.size()) / 2;
                if (room <= 0) {
                    flush();
                    current += char(1); // the option byte of the continued characters
                    continue;
                }
                const qsizetype take = qMin(room, text.size() - done);
                current += Data().utf16(text.mid(done, take)).bytes();
                done += take;
            }
        }
        flush();
    }
    s.record(0x000A, QByteArray()); // EOF

    // The worksheet, its records in the order the format documents: INDEX
    // right after BOF, the calculation and print settings, the page setup,
    // column widths, DIMENSIONS, then the cells in blocks of 32 rows, each
    // block its ROW records, its cells and a DBCELL that points back to them.
    s.patch32(sheetOffsetAt, quint32(s.position()));
    bof(s, 0x0010);
    const int lastRow = sheet.lastRow();
    const int lastCol = sheet.lastColumn();

    // Row heights: set ones, and for larger fonts the height an application would fit.
    const int defaultTwips = qRound(autoHeight(sheet.standardPoints()) * 20);
    QMap<int, QPair<double, bool>> heights;
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        const double points = it->style.fontPoints > 0 ? it->style.fontPoints : sheet.standardPoints();
        heights[it.key().first]; // every row with cells gets its ROW record
        if (points > sheet.standardPoints())
            heights[it.key().first].first = qMax(heights[it.key().first].first, autoHeight(points));
    }
    for (auto it = sheet.rowHeights().constBegin(); it != sheet.rowHeights().constEnd(); ++it)
        heights[it.key()] = {it.value(), true};
    QList<QList<int>> blocks; // the rows with a ROW record, 32 rows to a block
    for (auto it = heights.constBegin(); it != heights.constEnd(); ++it) {
        if (blocks.isEmpty() || blocks.last().first() / 32 != it.key() / 32)
            blocks.append(QList<int>());
        blocks.last() << it.key();
    }

    const qsizetype indexAt = s.position() + 4;
    {
        Data d;
        d.u32(0).u32(heights.isEmpty() ? 0 : quint32(heights.firstKey())).u32(quint32(lastRow + 1)).u32(0);
        for (qsizetype i = 0; i < blocks.size(); ++i)
            d.u32(0);        // DBCELL positions, patched below
        s.record(0x020B, d); // INDEX
    }
    s.record(0x000D, Data().u16(1));                      // CALCMODE: automatic
    s.record(0x000C, Data().u16(100));                    // CALCCOUNT
    s.record(0x000F, Data().u16(1));                      // REFMODE: A1
    s.record(0x0011, Data().u16(0));                      // ITERATION: off
    s.record(0x0010, Data().f64(0.001));                  // DELTA
    s.record(0x005F, Data().u16(1));                      // SAVERECALC
    s.record(0x002A, Data().u16(0));                      // PRINTHEADERS: no
    s.record(0x002B, Data().u16(0));                      // PRINTGRIDLINES: no
    s.record(0x0082, Data().u16(1));                      // GRIDSET
    s.record(0x0080, Data().u16(0).u16(0).u16(0).u16(0)); // GUTS: no outline
    // DEFAULTROWHEIGHT: rows fitted to the standard font.
    s.record(0x0225, Data().u16(0).u16(defaultTwips));
    // WSBOOL: summaries below and right, outline symbols shown; fit to pages (SETUP's counts) when asked.
    const bool fit = sheet.fitToPagesWide() > 0;
    s.record(0x0081, Data().u16(0x04C1 | (fit ? 0x0100 : 0)));
    if (!sheet.pageBreaks().isEmpty()) {
        QList<int> breaks = sheet.pageBreaks();
        std::sort(breaks.begin(), breaks.end());
        Data d;
        d.u16(int(breaks.size()));
        for (int row : breaks)
            d.u16(row).u16(0).u16(255);
        s.record(0x001B, d); // HORIZONTALPAGEBREAKS
    }
    s.record(0x0014, QByteArray());                                    // HEADER: none
    s.record(0x0015, QByteArray());                                    // FOOTER: none
    s.record(0x0083, Data().u16(sheet.centredHorizontally() ? 1 : 0)); // HCENTER
    s.record(0x0084, Data().u16(0));                                   // VCENTER
    s.record(0x0026, Data().f64(sheet.leftMarginPoints() / 72.0));     // LEFTMARGIN, inches
    s.record(0x0027, Data().f64(sheet.rightMarginPoints() / 72.0));    // RIGHTMARGIN
    // SETUP: A4, 100 %, first page 1, the fit counts (pages wide; 0 tall: as many as it takes), portrait,
    // 600 dpi, header and footer 0.5 in, one copy.
    s.record(0x00A1, Data()
                         .u16(9)
                         .u16(100)
                         .u16(1)
                         .u16(fit ? sheet.fitToPagesWide() : 1)
                         .u16(fit ? 0 : 1)
                         .u16(0x0002)
                         .u16(600)
                         .u16(600)
                         .f64(0.5)
                         .f64(0.5)
                         .u16(1));
    s.patch32(indexAt + 12, quint32(s.position()));
    s.record(0x0055, Data().u16(8)); // DEFCOLWIDTH
    for (auto it = sheet.columnWidths().constBegin(); it != sheet.columnWidths().constEnd(); ++it) {
        // Character widths plus the cell padding, in 1/256 of a character.
        const int width = qRound((it.value() + 5.0 / 7.0) * 256);
        s.record(0x007D, Data().u16(it.key()).u16(it.key()).u16(width).u16(15).u16(0).u16(0));
    }
    s.record(0x0200, Data()
                         .u32(heights.isEmpty() ? 0 : quint32(heights.firstKey()))
                         .u32(quint32(lastRow + 1))
                         .u16(0)
                         .u16(lastCol + 1)
                         .u16(0)); // DIMENSIONS

    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const qsizetype firstRowAt = s.position();
        for (int row : blocks.at(b)) {
            const auto &[points, custom] = heights.value(row);
            const int twips = points > 0 ? qRound(points * 20) : defaultTwips;
            s.record(0x0208, Data()
                                 .u16(row)
                                 .u16(0)
                                 .u16(lastCol + 1)
                                 .u16(twips)
                                 .u16(0)
                                 .u16(0)
                                 .u16(custom ? 0x0140 : 0x0100)
                                 .u16(0x000F));
        }
        QList<qsizetype> firstCellAt;
        for (int row : blocks.at(b)) {
            firstCellAt << -1;
            for (auto it = sheet.cells().lowerBound({row, 0}); it != sheet.cells().constEnd() && it.key().first == row;
                 ++it) {
                if (firstCellAt.last() < 0)
                    firstCellAt.last() = s.position();
                const int col = it.key().second, xf = cellXf.value(it.key());
                const QVariant &v = it->value;
                if (v.typeId() == QMetaType::QString)
                    s.record(0x00FD, Data().u16(row).u16(col).u16(xf).u32(quint32(stringIndex.value(v.toString()))));
                else if (v.typeId() == QMetaType::Double)
                    s.record(0x0203, Data().u16(row).u16(col).u16(xf).f64(v.toDouble()));
                else
                    s.record(0x0201, Data().u16(row).u16(col).u16(xf));
            }
        }
        // DBCELL: back to the block's first ROW record, then from the second
        // ROW record to the first row's first cell, and from each row's first
        // cell to the next row's.
        const qsizetype dbcellAt = s.position();
        Data d;
        d.u32(quint32(dbcellAt - firstRowAt));
        qsizetype from = firstRowAt + 20;
        for (qsizetype cellAt : firstCellAt) {
            if (cellAt < 0) {
                d.u16(0);
                continue;
            }
            d.u16(int(cellAt - from));
            from = cellAt;
        }
        s.record(0x00D7, d);
        s.patch32(indexAt + 16 + 4 * b, quint32(dbcellAt));
    }

    s.record(0x023E, Data().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0)); // WINDOW2, selected
    const auto [selRow, selCol] = sheet.selection();
    s.record(0x001D, Data().u8(3).u16(selRow).u16(selCol).u16(0).u16(1).u16(selRow).u16(selRow).u8(selCol).u8(selCol));
    for (qsizetype start = 0; start < sheet.merges().size(); start += 1026) {
        const auto part = sheet.merges().mid(start, 1026);
        Data d;
        d.u16(int(part.size()));
        for (const Sheet::Range &r : part)
            d.u16(r.row1).u16(r.row2).u16(r.col1).u16(r.col2);
        s.record(0x00E5, d);
    }
    s.record(0x000A, QByteArray());
    return s.bytes();
}

QByteArray xlsFile(const Sheet &sheet, const QString &sheetName)
{
    return CompoundFile::withSingleStream(QStringLiteral("Workbook"), workbookStream(sheet, sheetName));
}

} // namespace BiffWriter
