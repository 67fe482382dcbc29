#include "KoreanCollation.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucol.h>
#endif

#include <cstring>
#include <stdexcept>

namespace KoreanCollation {

#ifdef _WIN32

// The system's own Korean sort order.
QByteArray sortKey(const QString &text)
{
    const LCID korean = MAKELCID(MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), SORT_DEFAULT);
    auto wide = reinterpret_cast<LPCWSTR>(text.utf16());
    // With LCMAP_SORTKEY the target is a byte buffer and its size counts bytes.
    const int n = LCMapStringW(korean, LCMAP_SORTKEY, wide, int(text.size()), nullptr, 0);
    QByteArray key(n, Qt::Uninitialized);
    LCMapStringW(korean, LCMAP_SORTKEY, wide, int(text.size()), reinterpret_cast<LPWSTR>(key.data()), n);
    return key;
}

#else

namespace {

// The root collation: Hangul syllables by their letters (which is the
// syllable block's order), and every other script (Latin, digits,
// punctuation) before them, as the Korean locale sorts. One per thread: the
// printing and export threads sort too.
class Collator {
public:
    Collator()
    {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU has no root collation");
    }
    ~Collator() { ucol_close(collator_); }
    Collator(const Collator &) = delete;
    Collator &operator=(const Collator &) = delete;
    const UCollator *get() const { return collator_; }

private:
    UCollator *collator_ = nullptr;
};

const UCollator *collator()
{
    thread_local Collator c;
    return c.get();
}

} // namespace

QByteArray sortKey(const QString &text)
{
    const auto *chars = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray key(text.size() * 4 + 16, Qt::Uninitialized);
    int32_t n = ucol_getSortKey(collator(), chars, int32_t(text.size()), reinterpret_cast<uint8_t *>(key.data()),
                                int32_t(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(collator(), chars, int32_t(text.size()), reinterpret_cast<uint8_t *>(key.data()), n);
    }
    key.truncate(n);
    return key;
}

#endif

int compare(const QString &a, const QString &b)
{
    const QByteArray ka = sortKey(a), kb = sortKey(b);
    const int common = std::memcmp(ka.constData(), kb.constData(), size_t(qMin(ka.size(), kb.size())));
    if (common != 0)
        return common;
    return ka.size() < kb.size() ? -1 : ka.size() > kb.size() ? 1 : 0;
}

} // namespace KoreanCollation
