#include "PdfWriterModule.h"

#include "AppError.h"
#include "report/Fonts.h"
#include "report/ReportPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

extern "C" Q_DECL_EXPORT QString faxorders_write_report_pdf(const ReportLayout &layout, const QString &path)
{
    // Fonts and painting need a GUI application.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        // A PDF needs no display: whatever DISPLAY or WAYLAND_DISPLAY names
        // (a display that is gone, say) is never opened.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        prepareFontsWithoutDisplay();
        // Qt's GUI start asks for a runtime folder and warns without one (as
        // root, say); a private one serves for the run.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            static QTemporaryDir runtime;
            if (runtime.isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        }
        static int argc = 1;
        static char name[] = "faxorders-cli";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    installFontSubstitutes();
    try {
        ReportPainter::writePdf(layout, path);
        return {};
    } catch (const AppError &error) {
        return error.message();
    }
}
