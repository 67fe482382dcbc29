#pragma once

#include "output/ReportLayout.h"
#include "widgets/Interaction.h"

#include <QStringList>
#include <functional>

// Records everything modal or noisy instead of showing it, and never waits:
// message boxes (warnings also apart) and questions (answered by `answerYes`),
// previews, beeps, sounds played (failing at once unless `soundPlays`) and
// pauses, desktop notifications (a tray only when `tray` says so), opened
// folders; answers the
// find dialog with `findAnswer`; tells the time set in `clock` (the real
// time when unset).
class RecordingInteraction : public Interaction {
public:
    void inform(QWidget *, const QString &text) override { texts << text; }
    // A warning is a message box too (in `texts`), also kept in `warnings`.
    void warn(QWidget *, const QString &text) override
    {
        texts << text;
        warnings << text;
    }
    void error(QWidget *, const QString &text) override { errors << text; }
    bool ask(QWidget *, const QString &text) override
    {
        questions << text;
        return answerYes;
    }
    void preview(QWidget *, const ReportLayout &layout) override
    {
        ++previews;
        if (onPreview)
            onPreview(layout);
    }
    void beep() override { noises << QStringLiteral("beep"); }
    void pause(int milliseconds) override { noises << QStringLiteral("pause %1").arg(milliseconds); }
    void playSound(const QString &file, std::function<void()> failed) override
    {
        noises << QStringLiteral("play ") + file;
        if (!soundPlays)
            failed();
    }
    bool trayAvailable() const override { return tray; }
    void notify(QSystemTrayIcon &, const QString &title, const QString &text) override
    {
        notifications << title + QLatin1Char('|') + text;
    }
    void openFolder(const QString &path) override { openedFolders << path; }
    std::optional<QString> askFindText(QWidget *, const QString &last) override
    {
        findAsked << last;
        return findAnswer;
    }
    QDateTime now() const override { return clock.isValid() ? clock : QDateTime::currentDateTime(); }

    int beeps() const { return int(noises.count(QStringLiteral("beep"))); }
    void clear()
    {
        texts.clear();
        warnings.clear();
        errors.clear();
        questions.clear();
        noises.clear();
        notifications.clear();
        openedFolders.clear();
        previews = 0;
    }

    QStringList texts;
    QStringList warnings;
    QStringList errors;
    QStringList questions;
    bool answerYes = true; // the answer to every question
    int previews = 0;
    std::function<void(const ReportLayout &)> onPreview;
    QStringList noises; // "beep", "pause 500", "play FILE", in order
    bool soundPlays = true;
    bool tray = false;         // whether the desktop has a tray
    QStringList notifications; // "title|text"
    QStringList openedFolders;
    QStringList findAsked;
    std::optional<QString> findAnswer;
    QDateTime clock;
};
