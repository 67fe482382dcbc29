#pragma once

#include <QString>

// Per-machine string values. On Windows they live in the registry under
// HKEY_LOCAL_MACHINE\<key>; elsewhere in an INI file (top-level keys, the
// [General] section) whose path FAXORDERS_MACHINE_SETTINGS may name; the key
// path then only documents where the value would live on Windows.
// Each call opens and closes its store; nothing is cached.

// The value's text; empty when there is none or the store cannot be
// parsed. Reading creates nothing. Throws AppError, naming the file, when
// what stands there is not a regular file (a folder, a FIFO, a device, a
// link to nothing), before anything opens it.
QString readRegString(const QString &key, const QString &name);

// Writes (replaces) the value, creating the file (owner-only) and its
// folder when missing; throws AppError when the store refuses or is not a
// regular file. A link to a regular file is written through.
void writeRegString(const QString &key, const QString &name, const QString &text);

// Where the values are kept on this machine, for messages and tests.
QString machineSettingsLocation();

// The file holds passwords: when others may read it, makes it owner-only
// if this process owns it. Returns what to tell the user (empty when
// nothing is wrong); throws like readRegString.
QString guardMachineSettings();
