#pragma once

#include <QDateEdit>

// A date box that is one Tab stop: Tab and Shift+Tab leave it at once
// instead of walking through its year, month and day; the arrow keys and
// typing still move between them.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override;
};
