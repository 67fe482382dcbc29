#include "PdfWriterModule.h"

#include "AppError.h"
#include "report/ReportPainter.h"
#include "report/Fonts.h"

#include <QGuiApplication>
#include <memory>

extern "C" Q_DECL_EXPORT QString faxorders_write_report_pdf(const ReportLayout &layout, const QString &path)
{
    // Fonts and painting need a GUI application; without a display the
    // offscreen platform serves.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
            && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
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
