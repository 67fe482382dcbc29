// The window's side of the account panel: it opens the panel, and the
// number choice, the caption and the list follow what the panel changed.
#include "MainWindow.h"

#include "AccountPanel.h"
#include "account/ClientSettings.h"
#include "text/TextHelpers.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

void MainWindow::connectAccountPanel()
{
    connect(accountPanel_, &AccountPanel::statusMessage, this, [this](const QString &text) {
        statusBar_->showMessage(text);
        // Painted at once: the panel may keep the thread next (a code going out by SMS).
        statusBar_->repaint();
    });
    connect(accountPanel_, &AccountPanel::currentNumberChanged, this, &MainWindow::setCurrentNumber);
    connect(accountPanel_, &AccountPanel::accountSaved, this, [this] { guarded([this] { followSavedAccount(); }); });
    connect(accountPanel_, &AccountPanel::numberDeleted, this,
            [this](const QString &number) { guarded([this, &number] { followDeletedNumber(number); }); });
    // Closed with the focus inside: the list takes it, never the next box
    // in line (the year of a date box, which the arrows would change).
    connect(accountPanel_, &AccountPanel::closed, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || accountPanel_->isAncestorOf(focus))
            orderListGrid_->setFocus();
    });
    connect(accountPanel_, &AccountPanel::failed, this,
            [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
}

void MainWindow::openAccountPanel()
{
    accountPanel_->open(currentNumber_);
}

bool MainWindow::focusNextPrevChild(bool next)
{
    if (!accountPanel_->isVisible())
        return QWidget::focusNextPrevChild(next);
    // While the panel is open, Tab leads into it from anywhere in the window.
    accountPanel_->moveFocus(next);
    return true;
}

void MainWindow::showNumbersInTitle()
{
    QString caption = StartupCheck::designCaption() + QLatin1Char(' ');
    for (const QString &number : ClientSettings::readNumbers())
        caption = trimText(caption + QLatin1Char(' ') + number);
    setWindowTitle(caption);
}

void MainWindow::followSavedAccount()
{
    // The number choice and the caption show the saved list at once.
    const QStringList numbers = ClientSettings::readNumbers();
    faxChoiceBox_->clear();
    faxChoiceBox_->addItem(FaxChoice::allItem());
    faxChoiceBox_->addItems(numbers);
    faxChoiceBox_->setCurrentIndex(0);
    showNumbersInTitle();
    // The first number registered: the alerts start without a restart.
    if (!numbers.isEmpty() && !pollTimer_->isActive())
        pollTimer_->start(1000);
    // The list searched with the saved numbers.
    refreshKeepingSelection();
    orderListGrid_->setFocus();
}

void MainWindow::followDeletedNumber(const QString &number)
{
    // The choice holds only the numbers verified at startup or saved since:
    // it loses the removed number where it holds it, whatever its place in
    // the panel's list.
    if (const int at = faxChoiceBox_->findText(number); at > 0)
        faxChoiceBox_->removeItem(at);
    faxChoiceBox_->setCurrentIndex(0);
    showNumbersInTitle();
    if (faxChoiceBox_->count() < 2) {
        // No number is left to search (those still listed in the panel
        // failed their check): no order is listed.
        showNoOrders();
        return;
    }
    // The list no longer holds the removed number's orders.
    refreshKeepingSelection();
}
