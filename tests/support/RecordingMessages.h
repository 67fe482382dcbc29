#pragma once

#include "widgets/UserMessages.h"

#include <QStringList>

// Records every message box instead of showing it; installed for its lifetime.
class RecordingMessages : public UserMessages {
public:
    RecordingMessages() { UserMessages::install(this); }
    ~RecordingMessages() override { UserMessages::install(nullptr); }
    void inform(QWidget *, const QString &text) override { texts << text; }
    void error(QWidget *, const QString &text) override { errors << text; }
    void clear()
    {
        texts.clear();
        errors.clear();
    }

    QStringList texts;
    QStringList errors;
};
