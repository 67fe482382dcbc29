// The text helpers and the CP949 layer on arbitrary input.
#include "FuzzTarget.h"
#include "text/Cp949Codec.h"
#include "text/TextHelpers.h"

#include <array>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // As CP949 bytes from the database.
    const QString decoded = Cp949::decode(bytes);
    // ok reports whether every decoded character had a CP949 form, and only then must encoding
    // followed by decoding give back the same text.
    bool ok = true;
    const QByteArray again = Cp949::encode(decoded, &ok);
    if (ok && Cp949::decode(again) != decoded)
        abort();
    // As typed text.
    const QString text = QString::fromUtf8(bytes);
    std::array<QString, 3> row;
    splitText(text, u'-', row);
    splitText(text, u',', row);
    // Each delimiter is tried, and the results are not checked: a run passes as long as
    // splitAtBracket returns.
    for (QChar d : {u'(', u'[', u'{', u'='})
        splitAtBracket(text, d);
    const QString clean = cleanText(text);
    // Whatever the input, cleanText's result must hold no apostrophe and no space.
    if (clean.contains(u'\'') || clean.contains(u' '))
        abort();
    trimText(text);
    for (int budget : {0, 1, 5, 12, 14}) {
        const QString left = leftBytes(text, budget);
        // This aborts only when the prefix and the whole text are both longer than the budget in
        // CP949 bytes, and the prefix must always be a start of the text.
        if (Cp949::byteLength(left) > budget && Cp949::byteLength(text) > budget)
            abort();
        if (!text.startsWith(left))
            abort();
    }
    return 0;
}
