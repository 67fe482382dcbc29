// What the window shows while its worker waits for the server: the busy
// indicator for a wait long enough to be seen, and the refusal of a command
// that would conflict with one under way.
#include "MainWindow.h"

#include "db/DatabaseWorker.h"
#include "widgets/BusyIndicator.h"
#include "widgets/Panel.h"

#include <QLabel>
#include <QTimer>

namespace {

// A wait shorter than this shows nothing: a poll or a confirmation on a
// near server would only flash the indicator.
constexpr int kIndicatorDelayMs = 200;

} // namespace

bool MainWindow::waitsOnServer() const
{
    return worker_->isWaiting();
}

void MainWindow::showWorkerWaiting(bool waiting)
{
    if (!workerWaitShown_) {
        workerWaitShown_ = new QTimer(this);
        workerWaitShown_->setSingleShot(true);
        connect(workerWaitShown_, &QTimer::timeout, this, [this] {
            // A long command shows the indicator itself and hides it when done.
            if (busy_ || !worker_->isWaiting())
                return;
            try {
                showBusy(busyPanel_, busyAnimation_, true);
                busyShownForWorker_ = true;
            } catch (...) {
                // An animation that cannot be read: the wait goes on without it.
            }
        });
    }
    if (waiting) {
        workerWaitShown_->start(kIndicatorDelayMs);
        return;
    }
    workerWaitShown_->stop();
    if (busyShownForWorker_ && !busy_)
        hideBusy(busyPanel_, busyAnimation_, false);
    busyShownForWorker_ = false;
}
