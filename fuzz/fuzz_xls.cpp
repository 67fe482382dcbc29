// The workbook writer on sheets built from arbitrary operations.
#include "FuzzTarget.h"
#include "output/xls/BiffWriter.h"
#include "output/xls/Sheet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Sheet sheet;
    size_t i = 0;
    // Yields the next byte, or 0 once the input is used up, so an operation's trailing reads never
    // run past the end.
    auto next = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        const int op = next() % 10;
        // Each operation reads its own op, row and column bytes. Bytes 255 and 7 give row 255*4+3
        // = 1023, the largest possible row, and columns run from 0 to 7.
        const int row = next() * 4 + next() % 4, col = next() % 8;
        // The range starts at (row, col) and spans one to three rows and one to three columns.
        const Sheet::Range r{row, col, row + next() % 3, col + next() % 3};
        switch (op) {
        case 0: {
            // The length can reach 255*40 = 10200 characters, each a code from U+AC00 up to
            // U+AC00+11171.
            const int length = next() * 40;
            QString text;
            for (int k = 0; k < length; ++k)
                text += QChar(char16_t(0xAC00 + (next() + k) % 11172));
            sheet.setValue(row, col, text);
            break;
        }
        case 1: sheet.setValue(row, col, QString::number(next() * 1000 + next())); break;
        case 2: sheet.merge(r); break;
        case 3: sheet.setBorders(r); break;
        case 4: sheet.setFontSize(r, next() % 60 + 1); break;
        case 5: sheet.setNumberFormat(r, next() % 2 ? QStringLiteral("#,##0") : QStringLiteral("@")); break;
        case 6: sheet.setFill(r, 0xFFFF00); break;
        case 7: sheet.addPageBreakBefore(row); break;
        case 8: sheet.setRowHeight(row, next()); break;
        case 9: sheet.setColumnWidth(col, next() % 60); break;
        }
    }
    const QByteArray file = BiffWriter::xlsFile(sheet);
    // The written file must fill whole 512-byte sectors and start with those four header bytes.
    if (file.size() % 512 != 0 || !file.startsWith("\xD0\xCF\x11\xE0"))
        abort();
    return 0;
}
