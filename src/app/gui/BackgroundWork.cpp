// Long commands: their database work and file writing run on a thread of
// their own, with a connection of their own, while the window keeps painting
// and the busy indicator animates. Meanwhile the window takes no command:
// input is dropped and the poll waits for its next turn.
#include "MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

namespace {

// Drops every keyboard and mouse input while it is installed.
class InputBlocker : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        default: return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

void MainWindow::runInBackground(const std::function<void(DbConnection &)> &work)
{
    busy_ = true;
    InputBlocker blocker;
    qApp->installEventFilter(&blocker);
    auto done = qScopeGuard([this, &blocker] {
        qApp->removeEventFilter(&blocker);
        busy_ = false;
    });
    std::exception_ptr failure;
    const DatabaseSettings settings = databaseSettings_;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure, settings] {
        try {
            DbConnection own(settings);
            work(own);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}
