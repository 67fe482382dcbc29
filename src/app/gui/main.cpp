// faxorders: the order client's window.

#include "ConfigurationLoad.h"
#include "MainWindow.h"

#include "account/StartupCheck.h"

#include "report/Fonts.h"
#include "widgets/Guarded.h"
#include "widgets/Interaction.h"
#include "widgets/KoreanLocale.h"

#include <QApplication>
#include <QTimer>

namespace {

// Last line of the general error handling: an exception that escaped a
// handler not entered through runGuarded still ends as a message box.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Interaction::standard().error(activeWindow(), errorText(std::current_exception()));
            return false;
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_Use96Dpi); // no scaling to the screen's resolution
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("faxorders"));
    // No display name: on X11 Qt would append it to the window's caption.
    // Message boxes carry the caption through the interaction instead.
    Interaction::standard().setBoxTitle(StartupCheck::designCaption());
    installFontSubstitutes();
    useKorean(&app);

    // A configuration that cannot be used is shown and nothing connects.
    const std::optional<AppConfig> config = loadConfigurationOrShowError();
    if (!config)
        return 1;
    MainWindow window(*config);
    // Centred on the screen at the first start, within its free area;
    // resizable and maximisable.
    const bool restored = window.restoreLayout();
    if (!restored)
        window.fitOnScreen();
    window.show();
    // Once the window system has framed the window, the frame fits too.
    if (!restored)
        QTimer::singleShot(0, &window, [&window] { window.fitOnScreen(); });
    return app.exec();
}
