#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#ifdef _WIN32
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// The installer puts the stand-in fonts beside the program: Windows without
// the Korean supplemental fonts has no 굴림 or 굴림체. They are loaded for
// this process only, so nothing has to be registered with the system.
void loadBundledFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
}
#endif

} // namespace

void installFontSubstitutes()
{
    struct Substitute {
        const char16_t *family;
        const char16_t *standIns[4];
    };
    // A Windows whose display language is not Korean lists the house fonts
    // by their English names: those come first, where they exist.
    static const Substitute table[] = {
        {u"맑은 고딕", {u"Malgun Gothic", u"NanumBarunGothic", u"NanumGothic", u"Noto Sans CJK KR"}},
        {u"Malgun Gothic", {u"NanumBarunGothic", u"NanumGothic", u"Noto Sans CJK KR"}},
        // 굴림 draws digits and Latin letters half an em wide, Hangul one em:
        // NanumGothicCoding's widths exactly (NanumGothic's digits are 0.6 em).
        {u"굴림", {u"Gulim", u"NanumGothicCoding", u"NanumGothic", u"Noto Sans CJK KR"}},
        {u"굴림체", {u"GulimChe", u"NanumGothicCoding", u"NanumGothic", u"Noto Sans Mono CJK KR"}},
    };
    QStringList installed = QFontDatabase::families();
#ifdef _WIN32
    bool missing = false;
    for (const Substitute &s : table)
        missing = missing || !installed.contains(QString::fromUtf16(s.family));
    if (missing) {
        loadBundledFonts();
        installed = QFontDatabase::families();
    }
#endif
    for (const Substitute &s : table) {
        const QString family = QString::fromUtf16(s.family);
        if (installed.contains(family))
            continue;
        QStringList standIns;
        for (const char16_t *candidate : s.standIns)
            if (candidate)
                standIns << QString::fromUtf16(candidate);
        QFont::insertSubstitutions(family, standIns);
    }
}

void prepareFontsWithoutDisplay()
{
#ifdef _WIN32
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        return;
    // No application object yet: the program's folder from the system.
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const QString folder =
        QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath() + QStringLiteral("/fonts");
    if (QFileInfo(folder).isDir())
        qputenv("QT_QPA_FONTDIR", QFile::encodeName(folder));
#endif
}
