#pragma once

#include "widgets/Panel.h"

class DataGrid;

// The order list: one row per order found, several rows selectable for the
// commands; the panel above the splitter.
class OrderListView : public Panel {
    Q_OBJECT
public:
    explicit OrderListView(QWidget *parent = nullptr);

    DataGrid *grid() const { return grid_; }

private:
    DataGrid *grid_ = nullptr;
};
