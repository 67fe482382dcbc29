/*
 * Keeps the chosen animation path in a file-level string and uses it to show or hide a busy panel.
 * The animation is a QMovie shown on a label; showing can hide the mouse cursor and hiding can
 * show it again.
 */
#include "BusyIndicator.h"

#include "AppError.h"
#include "WindowOperations.h"
#include "widgets/Resources.h"

#include <QLabel>
#include <QMovie>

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
    // An empty configured path selects the built-in resource.
    return configuredFile.isEmpty() ? builtIn : configuredFile;
}

void showBusy(QWidget *panel, QLabel *animation, bool keepCursor)
{
    registerResources();
    panel->show();
    panel->raise();
    // Any movie already on the label is deleted before a new one is read from the file. The new
    // movie is created as a child of the label.
    delete animation->movie();
    auto *movie = new QMovie(BusyIndicator::animationFile(), QByteArray(), animation);
    // The panel is hidden before throwing, so an unreadable file does not leave an empty panel on
    // screen.
    if (!movie->isValid()) {
        const QString path = BusyIndicator::animationFile();
        delete movie;
        panel->hide();
        throw AppError(QStringLiteral("진행 표시 애니메이션 파일을 읽을 수 없습니다: %1").arg(path));
    }
    animation->setMovie(movie);
    movie->jumpToFrame(0);
    movie->start();
    if (!keepCursor)
        setCursorVisible(false);
}

void hideBusy(QWidget *panel, QLabel *animation, bool showCursor)
{
    if (QMovie *movie = animation->movie()) {
        movie->stop();
        // Rewinding to frame 0 means the next show starts from the beginning.
        movie->jumpToFrame(0);
    }
    panel->hide();
    if (showCursor)
        setCursorVisible(true);
}
