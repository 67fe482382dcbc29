// Prints the codec's whole mapping, so that two builds (Linux with ICU,
// Windows with the system's code page) can be compared line by line:
//   E <code point> <bytes in hex, '-' when it cannot be encoded>
//   D <two bytes in hex> <decoded UTF-16 units in hex>
#include "text/Cp949Codec.h"

#include <cstdio>

int main()
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        bool ok = true;
        const QByteArray bytes = Cp949::encode(QString::fromUcs4(&c, 1), &ok);
        std::printf("E %04X %s\n", unsigned(c), ok ? bytes.toHex().toUpper().constData() : "-");
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const QString text = Cp949::decode(pair, 2);
            QByteArray units;
            for (QChar u : text)
                units += QByteArray::number(u.unicode(), 16).toUpper().rightJustified(4, '0');
            std::printf("D %02X%02X %s\n", lead, trail, units.constData());
        }
    }
    return 0;
}
