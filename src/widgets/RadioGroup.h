#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

// A framed group of radio buttons with one selected index, laid out in columns.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    void setItems(const QStringList &items, int columns = 1);
    QStringList items() const { return items_; }
    int itemIndex() const;
    // Selects the item (by the program: `changed` follows, as a user's click does).
    void setItemIndex(int index);

signals:
    // The selection changed, by the user or by the program.
    void changed();

private:
    QStringList items_;
    QButtonGroup group_;
};
