#pragma once

#include <QString>

// One column of a data grid: the field it shows (none for a drawn column),
// its title, width, display format and footer.
struct GridColumn {
    QString field;
    QString title;
    int width = 64;
    bool visible = true;
    QString displayFormat; // "##,#0": whole number with thousands separators
    bool footerSum = false;
    bool lineNumber = false; // a drawn column whose text is the line's number as shown (1, 2, ...)
};

// "##,#0" of a whole number given as text; other formats pass the text through.
QString formatGridValue(const QString &text, const QString &displayFormat);
