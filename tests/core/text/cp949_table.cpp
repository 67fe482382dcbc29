// Prints the codec's whole mapping, so that two builds (Linux with ICU,
// Windows with the system's code page) can be compared line by line:
//   E <code point> <bytes in hex, '-' when it cannot be encoded>
//   D <two bytes in hex> <decoded UTF-16 units in hex>
//   S <one byte in hex> <decoded UTF-16 units in hex>
#include "text/Cp949Codec.h"

#include <cstdio>

int main()
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates are no characters; for a byte order mark ICU reports
        // "not encodable" or not depending on its converter's history (it
        // writes no byte either way, see tst_cp949codec).
        if ((c >= 0xD800 && c < 0xE000) || c == 0xFEFF)
            continue;
        bool ok = true;
        const QByteArray bytes = Cp949::encode(QString::fromUcs4(&c, 1), &ok);
        std::printf("E %04X %s\n", unsigned(c), ok ? bytes.toHex().toUpper().constData() : "-");
    }
    auto units = [](const QString &text) {
        QByteArray out;
        for (QChar u : text)
            out += QByteArray::number(u.unicode(), 16).toUpper().rightJustified(4, '0');
        return out;
    };
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char one[1] = {char(byte)};
        std::printf("S %02X %s\n", byte, units(Cp949::decode(one, 1)).constData());
    }
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            std::printf("D %02X%02X %s\n", lead, trail, units(Cp949::decode(pair, 2)).constData());
        }
    }
    return 0;
}
