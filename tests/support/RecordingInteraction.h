#pragma once

#include "output/ReportLayout.h"
#include "widgets/Interaction.h"

#include <QStringList>
#include <functional>

// Records everything modal or noisy instead of showing it, and never waits:
// message boxes (warnings also apart) and questions (answered by `answerYes`), previews, beeps
// and pauses, opened folders; answers the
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
    QStringList noises; // "beep", "pause 500", in order
    QStringList openedFolders;
    QStringList findAsked;
    std::optional<QString> findAnswer;
    QDateTime clock;
};
