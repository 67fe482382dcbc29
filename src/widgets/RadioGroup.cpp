/*
 * Builds radio buttons from a string list in a grid filled column by column. The checked button is
 * tracked by an exclusive QButtonGroup whose button ids are the item indexes. changed fires when a
 * button turns on, and on every programmatic selection, including one that clears the selection.
 */
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent)
{
    group_.setExclusive(true);
    // idToggled fires both for the button going off and for the one going on; only the on half
    // emits, so one click gives one changed.
    connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            emit changed();
    });
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    for (QAbstractButton *b : group_.buttons()) {
        group_.removeButton(b);
        delete b;
    }
    // The old layout must go before a new QGridLayout can be installed on this widget.
    delete layout();
    items_ = items;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setSpacing(2);
    // Rows per column, rounded up. Example: 5 items in 2 columns give 3 rows, so items 0–2 go in
    // column 0 and items 3–4 in column 1.
    const int rows = (int(items.size()) + columns - 1) / qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        group_.addButton(button, i);
        grid->addWidget(button, i % qMax(1, rows), i / qMax(1, rows));
    }
}

int RadioGroup::itemIndex() const
{
    return group_.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = group_.button(index)) {
        // Choosing the item already checked still emits changed, since setChecked would not toggle
        // it.
        if (b->isChecked())
            emit changed();
        else
            b->setChecked(true);
    } else if (QAbstractButton *checked = group_.checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted around
        // the uncheck. An index without a button therefore clears the selection, and itemIndex
        // becomes -1.
        group_.setExclusive(false);
        checked->setChecked(false);
        group_.setExclusive(true);
        emit changed();
    }
}
