#include "Cp949Codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>
#endif

#include <stdexcept>

namespace Cp949 {

static bool isAscii(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

#ifdef _WIN32

// On Windows the system's own code page 949 is the reference.
static constexpr UINT kCodePage = 949;

// The system converts UTF-16 units, so a character beyond the basic plane
// (a surrogate pair) would become two "?": each becomes one U+FFFD first,
// which the code page cannot hold either, so it is one "?", as elsewhere.
// A byte order mark writes nothing and counts as not encodable, as elsewhere.
static QString oneUnitPerCharacter(const QString &text, bool *dropped)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0xFEFF) {
            *dropped = true;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray encode(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return {};
    bool dropped = false;
    const QString units = oneUnitPerCharacter(text, &dropped);
    auto wide = reinterpret_cast<const wchar_t *>(units.utf16());
    // No best fit: a character the code page lacks must not turn into a
    // look-alike ("ệ" into "e"); it becomes "?" and is reported.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(kCodePage, flags, wide, int(units.size()), nullptr, 0, "?", &usedDefault);
    QByteArray out(n, Qt::Uninitialized);
    WideCharToMultiByte(kCodePage, flags, wide, int(units.size()), out.data(), n, "?", &usedDefault);
    if (ok)
        *ok = !usedDefault && !dropped;
    return out;
}

// One character at a time, for text the system will not convert whole:
// a pair the code page does not assign becomes U+FFFD, and so does a lead
// byte whose next byte cannot be a trail byte (that byte is read again).
static QString decodeMalformed(const char *bytes, qsizetype length)
{
    QString out;
    out.reserve(length);
    for (qsizetype i = 0; i < length;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        wchar_t w = 0;
        if (b < 0x80) {
            out += QChar(b);
            ++i;
        } else if (i + 1 < length && MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes + i, 2, &w, 1) == 1) {
            out += QChar(w);
            i += 2;
        } else if (b == 0xFF) {
            // The code page's last single byte; not every system's table has it.
            out += QChar(0xF8F7);
            ++i;
        } else if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes + i, 1, &w, 1) == 1) {
            out += QChar(w);
            ++i;
        } else {
            out += QChar(QChar::ReplacementCharacter);
            const auto next = i + 1 < length ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            i += (next >= 0x40 && next != 0x7F && next != 0xFF) ? 2 : 1;
        }
    }
    return out;
}

QString decode(const char *bytes, qsizetype length)
{
    if (length <= 0)
        return {};
    if (isAscii(bytes, length))
        return QString::fromLatin1(bytes, length);
    int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, int(length), nullptr, 0);
    if (n <= 0)
        return decodeMalformed(bytes, length);
    QString out(n, Qt::Uninitialized);
    MultiByteToWideChar(kCodePage, 0, bytes, int(length), reinterpret_cast<wchar_t *>(out.data()), n);
    return out;
}

#else

namespace {

// "windows-949" alone is ambiguous in ICU (IBM-1363 claims it too); the
// 2000 table is Microsoft's code page with all 11,172 Hangul syllables.
constexpr const char *kConverterName = "windows-949-2000";

class Converter {
public:
    Converter()
    {
        UErrorCode status = U_ZERO_ERROR;
        conv_ = ucnv_open(kConverterName, &status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU has no converter for code page 949");
    }
    ~Converter() { ucnv_close(conv_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    // The one-shot calls below reset the converter themselves.
    UConverter *get() { return conv_; }

private:
    UConverter *conv_ = nullptr;
};

UConverter *converter()
{
    thread_local Converter conv;
    return conv.get();
}

struct SubstitutionCounter {
    UConverterFromUCallback oldCallback = nullptr;
    const void *oldContext = nullptr;
    bool substituted = false;
};

void countingCallback(const void *context, UConverterFromUnicodeArgs *args, const UChar *codeUnits, int32_t length,
                      UChar32 codePoint, UConverterCallbackReason reason, UErrorCode *err)
{
    auto *counter = static_cast<SubstitutionCounter *>(const_cast<void *>(context));
    if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR)
        counter->substituted = true;
    counter->oldCallback(counter->oldContext, args, codeUnits, length, codePoint, reason, err);
}

} // namespace

QByteArray encode(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return {};
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text.toLatin1();
    UConverter *conv = converter();
    UErrorCode status = U_ZERO_ERROR;
    // "?" rather than the code page's SUB byte, as the Windows API gives.
    ucnv_setSubstChars(conv, "?", 1, &status);
    SubstitutionCounter counter;
    ucnv_setFromUCallBack(conv, countingCallback, &counter, &counter.oldCallback, &counter.oldContext, &status);
    QByteArray out(text.size() * 2 + 2, Qt::Uninitialized);
    int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar *>(text.utf16()),
                                int32_t(text.size()), &status);
    ucnv_setFromUCallBack(conv, counter.oldCallback, counter.oldContext, nullptr, nullptr, &status);
    out.truncate(n);
    if (ok)
        *ok = !counter.substituted;
    return out;
}

QString decode(const char *bytes, qsizetype length)
{
    if (length <= 0)
        return {};
    // Dates, codes and numbers are plain ASCII: no converter needed.
    if (isAscii(bytes, length))
        return QString::fromLatin1(bytes, length);
    UConverter *conv = converter();
    UErrorCode status = U_ZERO_ERROR;
    QString out(length, Qt::Uninitialized);
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), bytes, int32_t(length),
                              &status);
    out.truncate(n);
    return out;
}

#endif

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool canEncode(const QString &text)
{
    bool ok = true;
    encode(text, &ok);
    return ok;
}

int charBytes(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    // Every character of the code page beyond ASCII takes two bytes; one
    // it cannot hold is written as the single byte "?".
    return int(encode(QString::fromUcs4(&codePoint, 1)).size());
}

qsizetype byteLength(const QString &text)
{
    return encode(text).size();
}

} // namespace Cp949
