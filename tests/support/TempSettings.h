#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh machine-settings file for one test: FAXORDERS_MACHINE_SETTINGS
// points into a temporary folder for the object's lifetime.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    QString path() const;
    // Writes the file as a person might edit it by hand (owner-only).
    void writeRaw(const QByteArray &content) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
