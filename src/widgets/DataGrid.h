#pragma once

#include "GridColumn.h"
#include "Interaction.h"

#include <QColor>
#include <QFlags>
#include <QPalette>
#include <QWidget>
#include <functional>

class GridModel;
class QAbstractItemModel;
class QTableView;
class QPainter;
class QStyleOptionViewItem;
class GridFooter;

// A read-only grid over any item model: columns bound to the model's fields
// (see GridModel) with titles, widths and display formats, a footer row with
// column sums, emphasised rows, the whole current row highlighted (also
// without the focus), resizable and movable columns, a find dialog (Ctrl+F),
// multi-row selection copied as tab-separated text (Ctrl+C), optional
// sorting by a title click, and a hook after each cell is drawn. When the
// model's rows are replaced, the first row becomes current without a signal.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    enum Option {
        RowHighlight = 0x8,
        DialogFind = 0x10,
        ColumnResize = 0x20,
        ColumnMove = 0x40,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Runs after a cell was drawn: painter, cell rectangle, shown row, column, the style used.
    using AfterDrawCell = std::function<void(QPainter &, const QRect &, int, int, const QStyleOptionViewItem &)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setColumns(const QList<GridColumn> &columns);
    // The columns' widths and order as the user left them (a saved header
    // state); which columns show stays as the program defines it.
    void restoreColumns(const QByteArray &state);
    void setModel(QAbstractItemModel *source);
    QAbstractItemModel *sourceModel() const;
    GridModel *model() const { return model_; }
    QTableView *view() const { return view_; }
    // The frame that marks the grid holding the focus (shown only then).
    QWidget *focusFrame() const { return focusFrame_; }

    void setOptions(Options options);
    Options options() const { return options_; }
    void setSortByTitle(bool on);
    void setMultiSelect(bool on);
    void setAfterDrawCell(AfterDrawCell hook) { afterDrawCell_ = std::move(hook); }

    void setRowHeight(int pixels);
    int rowHeight() const { return rowHeight_; }
    void setTitleHeight(int pixels);
    int titleHeight() const;
    void setTitleColors(const QColor &background, const QColor &text, bool bold);
    QColor titleBackground() const { return titleBackground_; }
    QColor titleText() const { return titleText_; }
    bool titleBold() const { return titleBold_; }
    void setFooterFont(const QFont &font, const QColor &color);
    QColor footerColor() const { return footerColor_; }
    QFont footerFont() const { return footerFont_; }
    void setSingleBorder(bool on);

    // The current shown row, -1 without one.
    int currentRow() const;
    void setCurrentRow(int row);
    // The source model's row of the current row, -1 without one.
    int currentSourceRow() const;
    void setCurrentSourceRow(int sourceRow);
    // The source model's rows (from 0) of the selected rows, in shown order.
    QList<int> selectedSourceRows() const;
    // Selects exactly these source rows; the current row stays.
    void selectSourceRows(const QList<int> &sourceRows);
    QString footerText(int column) const;
    // Tab-separated text of the selected rows, visible columns in shown
    // order, under a row of their titles.
    QString selectedText() const;
    // Rows that no longer describe the server (a refresh failed) are shown
    // greyed until setOutdated(false).
    void setOutdated(bool outdated);
    bool isOutdated() const { return outdated_; }
    // Moves to the next cell after the current row that contains the text; false when none.
    bool findNext(const QString &text);
    void showFindDialog();
    // The find dialog and the beep when nothing is found go through it.
    void setInteraction(Interaction *interaction) { interaction_ = interaction; }
    void copySelection() const;

signals:
    // The current row moved (not when the model's rows were replaced).
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOptions();
    void applyTitleStyle();
    void afterReload();
    friend class GridFooter;
    friend class GridCellDelegate;

    QTableView *view_;
    GridModel *model_;
    GridFooter *footer_;
    QWidget *focusFrame_; // drawn around the grid while it has the focus
    Options options_;
    AfterDrawCell afterDrawCell_;
    int rowHeight_ = 25;
    QColor titleBackground_;
    QColor titleText_;
    bool titleBold_ = false;
    QFont footerFont_;
    QColor footerColor_{Qt::black};
    bool syncing_ = false;
    bool outdated_ = false;
    QPalette currentPalette_; // the view's colours while its rows are current
    QString lastFind_;
    Interaction *interaction_ = &Interaction::standard();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataGrid::Options)
