/*
 * Default implementations that reach the real dialogs, sounds, tray, desktop services and clock,
 * each through a single call into Qt, the platform or a helper.
 */
#include "Interaction.h"

#include "ReportPreview.h"
#include "SoundFile.h"
#include "WindowOperations.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
#endif

void Interaction::inform(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, boxTitle(), text);
}

void Interaction::error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, boxTitle(), text);
}

bool Interaction::ask(QWidget *parent, const QString &text)
{
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, boxTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void Interaction::preview(QWidget *parent, const ReportLayout &layout)
{
    ReportPreview::show(parent, layout);
}

void Interaction::beep()
{
#ifdef _WIN32
    MessageBeep(MB_OK);
#else
    QApplication::beep();
#endif
}

void Interaction::playSound(const QString &file, std::function<void()> failed)
{
    playSoundFile(file, std::move(failed));
}

bool Interaction::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void Interaction::notify(QSystemTrayIcon &tray, const QString &title, const QString &text)
{
    // Shown with an information icon, asking for ten seconds on screen.
    tray.showMessage(title, text, QSystemTrayIcon::Information, 10000);
}

void Interaction::pause(int milliseconds)
{
    waitWithMessages(milliseconds);
}

void Interaction::openFolder(const QString &path)
{
    // A local path becomes a file URL; the result of openUrl is ignored, so a failure passes
    // silently.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<QString> Interaction::askFindText(QWidget *parent, const QString &last)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("찾기"), QStringLiteral("찾을 내용:"),
                                               QLineEdit::Normal, last, &ok);
    // The dialog starts with the last text; cancelling gives nothing, while an accepted empty text
    // comes back as an empty string.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

QString Interaction::boxTitle() const
{
    return boxTitle_.isEmpty() ? QApplication::applicationDisplayName() : boxTitle_;
}

QDateTime Interaction::now() const
{
    return QDateTime::currentDateTime();
}

Interaction &Interaction::standard()
{
    // A function-local static, created on the first call and shared by every caller after it.
    static Interaction interaction;
    return interaction;
}
