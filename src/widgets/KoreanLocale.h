#pragma once

class QObject;

// The program speaks Korean throughout: Korean as the default locale (date
// pickers' calendars, number forms) and Qt's own texts (OK/Cancel, the print
// preview's tools) from Qt's Korean translations. Returns false when those
// translations are not installed; the locale is set either way.
bool useKorean(QObject *application);
