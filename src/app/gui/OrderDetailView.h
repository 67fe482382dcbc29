#pragma once

#include "widgets/Panel.h"

class DataGrid;

// The order detail: the lines of the current order, sortable by a click on
// a title; the panel below the splitter.
class OrderDetailView : public Panel {
    Q_OBJECT
public:
    // The lines' shop column, shown only for an order of several shop groups.
    static constexpr int kShopColumn = 7;

    explicit OrderDetailView(QWidget *parent = nullptr);

    DataGrid *grid() const { return grid_; }

private:
    DataGrid *grid_ = nullptr;
};
