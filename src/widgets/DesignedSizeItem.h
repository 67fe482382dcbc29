#pragma once

#include <QWidgetItem>

class QBoxLayout;

// A layout item that gives a control its designed size when there is room,
// never more, and lets it give way down to what it needs to show whole
// (its own minimum, or its size hint) when there is less.
class DesignedSizeItem : public QWidgetItem {
public:
    DesignedSizeItem(QWidget *widget, QSize designed, Qt::Alignment alignment = {});

    // Adds `widget` to `layout` with its designed size.
    static void add(QBoxLayout *layout, QWidget *widget, QSize designed, Qt::Alignment alignment = {});

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    QSize designed_;
};
