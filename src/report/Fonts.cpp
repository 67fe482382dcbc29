#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFontSubstitutes()
{
    struct Substitute {
        const char16_t *family;
        const char16_t *standIns[3];
    };
    static const Substitute table[] = {
        {u"맑은 고딕", {u"NanumBarunGothic", u"NanumGothic", u"Noto Sans CJK KR"}},
        {u"Malgun Gothic", {u"NanumBarunGothic", u"NanumGothic", u"Noto Sans CJK KR"}},
        // 굴림 draws digits and Latin letters half an em wide, Hangul one em:
        // NanumGothicCoding's widths exactly (NanumGothic's digits are 0.6 em).
        {u"굴림", {u"NanumGothicCoding", u"NanumGothic", u"Noto Sans CJK KR"}},
        {u"굴림체", {u"NanumGothicCoding", u"NanumGothic", u"Noto Sans Mono CJK KR"}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Substitute &s : table) {
        const QString family = QString::fromUtf16(s.family);
        if (installed.contains(family))
            continue;
        QStringList standIns;
        for (const char16_t *candidate : s.standIns)
            standIns << QString::fromUtf16(candidate);
        QFont::insertSubstitutions(family, standIns);
    }
}
