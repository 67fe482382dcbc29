/*
 * Shows and hides a busy panel whose label plays an animation, read from a configured file or else
 * from the built-in resource. ShowBusy gives the label a new movie each time, and HideBusy stops
 * and rewinds that movie but leaves it on the label. The cursor flags decide whether the cursor is
 * hidden on show and shown again on hide.
 */
#include "BusyIndicator.h"

#include "AppError.h"
#include "WindowOperations.h"

#include <QLabel>
#include <QMovie>

// The built-in animation lives in the GUI library's resources, which a
// static library must register itself.
static void registerResources()
{
    // A static local's initializer runs only once, so the resources are registered on the first
    // show and never again.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
QString configuredFile;
const QString builtIn = QStringLiteral(":/faxorders/loader.gif");
} // namespace

void BusyIndicator::setAnimationFile(const QString &path)
{
    configuredFile = path;
}

QString BusyIndicator::animationFile()
{
    // An empty path, including the default when nothing was set, falls back to the built-in
    // animation.
    return configuredFile.isEmpty() ? builtIn : configuredFile;
}

void ShowBusy(QWidget *panel, QLabel *animation, bool keepCursor)
{
    registerResources();
    panel->show();
    panel->raise();
    // The label owns its movies, so the old one is deleted before the new one is parented to the
    // label.
    delete animation->movie();
    auto *movie = new QMovie(BusyIndicator::animationFile(), QByteArray(), animation);
    if (!movie->isValid()) {
        const QString path = BusyIndicator::animationFile();
        delete movie;
        // The panel is hidden again so that a failed show leaves nothing on screen when the error
        // is thrown.
        panel->hide();
        throw AppError(QStringLiteral("진행 표시 애니메이션 파일을 읽을 수 없습니다: %1").arg(path));
    }
    animation->setMovie(movie);
    movie->jumpToFrame(0);
    movie->start();
    if (!keepCursor)
        SetCursorVisible(false);
}

void HideBusy(QWidget *panel, QLabel *animation, bool showCursor)
{
    if (QMovie *movie = animation->movie()) {
        movie->stop();
        movie->jumpToFrame(0);
    }
    panel->hide();
    if (showCursor)
        SetCursorVisible(true);
}
