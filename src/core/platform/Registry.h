#pragma once

#include <QString>

// Per-machine string values. On Windows they live in the registry under
// HKEY_LOCAL_MACHINE\<key>; elsewhere in an INI file (top-level keys, the
// [General] section) whose path FAXORDERS_MACHINE_SETTINGS may name; the key
// path then only documents where the value would live on Windows.
// Each call opens and closes its store; nothing is cached.

// The value's text; empty when there is none or the store cannot be read.
// Creates the key (the file) when it is missing.
QString readRegString(const QString &key, const QString &name);

// Writes (replaces) the value; throws AppError when the store refuses.
void writeRegString(const QString &key, const QString &name, const QString &text);

// Where the values are kept on this machine, for messages and tests.
QString machineSettingsLocation();
