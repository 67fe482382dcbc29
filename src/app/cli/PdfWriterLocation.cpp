#include "PdfWriterLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString pdfWriterModulePath()
{
    // Qt knows where the running program is on every system; the command
    // line has no application object of its own, so one lives just long
    // enough to ask (the module creates the GUI application afterwards).
    QString programDir;
    {
        static int argc = 1;
        static char name[] = "faxorders-cli";
        static char *argv[] = {name, nullptr};
        QCoreApplication probe(argc, argv);
        programDir = QCoreApplication::applicationDirPath();
    }
    const QDir dir(programDir);
    const QString name = QStringLiteral("faxorders_pdfwriter");
    const QString installed = dir.filePath(QStringLiteral(FAXORDERS_PDFWRITER_DIR "/") + name);
    // The name without the system's suffix: QLibrary adds it.
    for (const QString &suffix : {QStringLiteral(".so"), QStringLiteral(".dll"), QStringLiteral(".dylib")})
        if (QFileInfo::exists(installed + suffix))
            return installed;
    return dir.filePath(name);
}
