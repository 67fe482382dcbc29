#pragma once

#include <QString>

// The program's four-part version, e.g. 1.1.1.2: from the executable's
// version resource on Windows (empty without one), from the build elsewhere.
QString fileVersionText();

#ifdef _WIN32
// The four-part file version of the named program file or DLL; empty when
// it carries no version resource.
QString fileVersionTextOf(const QString &file);
#endif
