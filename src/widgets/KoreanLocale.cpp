/*
 * Sets Korean as the process's default locale, then loads Qt's own Korean translation from Qt's
 * translations folder and installs it into the application.
 */
#include "KoreanLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool useKorean(QObject *application)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    // Parented to the application, so an installed translator lives as long as the application
    // does; one that fails to load is deleted at once.
    auto *translator = new QTranslator(application);
    if (!translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
