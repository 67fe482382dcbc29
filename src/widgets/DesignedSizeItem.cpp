/*
 * Wraps a widget in a layout item whose preferred and largest sizes are both the designed size and
 * whose smallest size is what the widget needs, capped at that designed size; it never asks to
 * grow.
 */
#include "DesignedSizeItem.h"

#include <QBoxLayout>
#include <QWidget>

DesignedSizeItem::DesignedSizeItem(QWidget *widget, QSize designed, Qt::Alignment alignment)
    : QWidgetItem(widget), designed_(designed)
{
    setAlignment(alignment);
}

void DesignedSizeItem::add(QBoxLayout *layout, QWidget *widget, QSize designed, Qt::Alignment alignment)
{
    layout->addItem(new DesignedSizeItem(widget, designed, alignment));
}

QSize DesignedSizeItem::minimumSize() const
{
    if (isEmpty())
        return {0, 0};
    // What the control needs: a minimum set on it, else its own hints.
    QSize needed = widget()->minimumSizeHint();
    if (!needed.isValid())
        needed = widget()->sizeHint();
    // expandedTo(0, 0) clears a negative hint; for example, designed 100x30 with a hint of 120x20
    // and no set minimum gives 100x20.
    needed = needed.expandedTo(QSize(0, 0)).expandedTo(widget()->minimumSize());
    return needed.boundedTo(designed_);
}

QSize DesignedSizeItem::sizeHint() const
{
    return isEmpty() ? QSize(0, 0) : designed_;
}

QSize DesignedSizeItem::maximumSize() const
{
    return isEmpty() ? QSize(0, 0) : designed_;
}
