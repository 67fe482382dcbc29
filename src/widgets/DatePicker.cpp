#include "DatePicker.h"

bool DatePicker::focusNextPrevChild(bool next)
{
    // The date box's own handler would move to its next section first.
    return QWidget::focusNextPrevChild(next);
}
