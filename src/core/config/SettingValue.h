#pragma once

#include <QString>

// One configured value and where it came from, for the messages that refuse it.
struct SettingValue {
    // "설정 파일 <path> 의 [section] key" or "환경 변수 NAME"
    QString origin;
    QString text;

    static SettingValue fromFile(const QString &path, const QString &section, const QString &key, const QString &text);
    // Empty origin when the variable is not set.
    static SettingValue fromEnvironment(const char *name);
    bool isSet() const { return !origin.isEmpty(); }

    // Each returns the value or throws ConfigError (Kind::Value) naming the
    // origin, the value and what is allowed.
    int wholeNumber(int min, int max) const;
    QString nonEmpty() const;
    // "~" or "~/..." at the start means the home folder; empty is refused.
    QString folder() const;
    // Like folder(), but empty stays empty (the caller's default).
    QString optionalPath() const;
    // A file that must exist when given; empty stays empty.
    QString existingFile() const;
    // A switch: 1, on, yes or true; 0, off, no or false.
    bool onOff() const;
    // The index of the text in `allowed`.
    int choice(const QStringList &allowed) const;

    [[noreturn]] void refuse(const QString &why) const;
};
