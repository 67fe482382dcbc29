/*
 * Wraps a QTableView over a GridModel into a grid widget with a footer row, a focus frame, and
 * copy and find commands. GridCellDelegate paints cells, squeezing text that does not fit, and
 * then calls the grid's afterDrawCell_ hook. GridFooter reads the header's section positions so
 * each footer lines up under its column. The grid filters the view's events to move the focus
 * frame and to handle Copy, Find and F3. Rows are exchanged with callers as source rows, converted
 * through the model's sourceRow and shownRow.
 */
#include "DataGrid.h"

#include "GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Draws a text narrower where it is wider than the room, so that it is never
// cut or elided ("9788912345…" is no barcode).
void drawWhole(QPainter &painter, const QRectF &room, int alignment, const QString &text)
{
    // Measures with the metrics of the painter's device, so the width matches what is actually
    // drawn on that device.
    const double natural = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    if (natural <= room.width()) {
        painter.drawText(room, alignment | Qt::TextSingleLine, text);
        return;
    }
    painter.save();
    painter.translate(room.left(), room.top());
    // Scales horizontally only. For example, natural width 120 in a room of 80 gives a factor of
    // about 0.667. The text is then drawn left-aligned at its natural width so that it exactly
    // fills the room, which drops any horizontal alignment.
    painter.scale(room.width() / natural, 1.0);
    painter.drawText(QRectF(0, 0, natural, room.height()),
                     (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace

// Draws each cell as usual (a text wider than its cell narrower, not cut),
// then lets the grid's hook draw over it.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), grid_(grid) { }
    void paint(QPainter *painter, const QStyleOptionViewItem &given, const QModelIndex &index) const override
    {
        // Works on a copy because the highlight colours are changed per cell.
        QStyleOptionViewItem option = given;
        // Of several selected rows, the current one keeps the full highlight;
        // the others are paler, so the row the commands start from stands out.
        if ((option.state & QStyle::State_Selected) && index.row() != grid_->currentRow()) {
            // Both colour groups are set, so the pale highlight holds whether or not the window is
            // active.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                option.palette.setColor(group, QPalette::Highlight, QColor(196, 218, 242));
                option.palette.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
            }
        }
        QStyleOptionViewItem cell = option;
        // initStyleOption fills in the text, font and alignment from the index. The room is the
        // cell narrowed on each side by the style's focus-frame horizontal margin plus one.
        initStyleOption(&cell, index);
        QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        const QRectF room = QRectF(cell.rect).adjusted(margin, 0, -margin, 0);
        // Empty text, or text that fits, takes the normal path, so the delegate differs from the
        // default only for text that is too wide.
        if (cell.text.isEmpty()
            || QFontMetricsF(cell.font, painter->device()).horizontalAdvance(cell.text) <= room.width()) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            const QString text = cell.text;
            // The text is cleared so the style draws only the background, selection and focus. The
            // text is then drawn squeezed, in the pen colour that matches the selection state.
            cell.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget); // background, selection, focus
            painter->save();
            painter->setFont(cell.font);
            const bool selected = cell.state & QStyle::State_Selected;
            painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            drawWhole(*painter, room, int(cell.displayAlignment), text);
            painter->restore();
        }
        // The hook gets the full cell rect and an option initialised with the adjusted palette.
        // save and restore keep the hook's painter changes from reaching other cells.
        if (grid_->afterDrawCell_) {
            QStyleOptionViewItem used = option;
            initStyleOption(&used, index);
            painter->save();
            grid_->afterDrawCell_(*painter, option.rect, index.row(), index.column(), used);
            painter->restore();
        }
    }

private:
    DataGrid *grid_;
};

// One row under the data showing each column's footer, aligned with the columns.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid *grid) : QWidget(grid), grid_(grid) { setObjectName(QStringLiteral("footer")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView *header = grid_->view_->horizontalHeader();
        // Maps the viewport origin into grid coordinates. Section viewport positions already
        // include horizontal scrolling, so adding this offset lines the footer cells up with the
        // data cells.
        const int offset = grid_->view_->viewport()->mapTo(grid_, QPoint(0, 0)).x();
        p.setFont(grid_->footerFont_);
        // Loops over logical columns, but positions come from the header, so moved columns still
        // line up.
        for (int column = 0; column < grid_->model_->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QRect cell(offset + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                             height());
            p.setPen(palette().color(QPalette::Mid));
            // Shrinking by one keeps the right and bottom border lines inside the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString text = grid_->model_->footerText(column);
            if (!text.isEmpty()) {
                p.setPen(grid_->footerColor_);
                // Footer text is right-aligned, with 2 units of padding on the left and 4 on the
                // right.
                drawWhole(p, QRectF(cell.adjusted(2, 0, -4, 0)), Qt::AlignRight | Qt::AlignVCenter, text);
            }
        }
    }

private:
    DataGrid *grid_;
};

// The view, model and footer are created as children of the grid. The footer stays hidden until
// setColumns finds a column with a sum.
DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), view_(new QTableView(this)), model_(new GridModel(this)), footer_(new GridFooter(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    footer_->hide();

    view_->setObjectName(QStringLiteral("view"));
    view_->setModel(model_);
    // The delegate keeps a pointer to the grid for currentRow and the draw hook.
    view_->setItemDelegate(new GridCellDelegate(this));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrows move in it.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide(); // no row indicator column
    view_->setWordWrap(false);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setStretchLastSection(false);
    // The grid watches the view's focus, resize and key events through eventFilter.
    view_->installEventFilter(this);
    setFocusProxy(view_);

    // The grid that holds the focus is framed, over the cells, taking no input.
    class FocusFrame : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setPen(QPen(QColor(1, 91, 193), 2));
            p.drawRect(rect().adjusted(1, 1, -1, -1));
        }
    };
    focusFrame_ = new FocusFrame(this);
    focusFrame_->setObjectName(QStringLiteral("focusFrame"));
    // Mouse events pass through the frame to the cells beneath it.
    focusFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusFrame_->hide();

    // The current row stays highlighted when the grid loses the focus.
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(pal);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // While afterReload is moving the cursor, changes are not reported.
        if (syncing_)
            return;
        emit currentRowChanged(current.isValid() ? current.row() : -1);
    });
    // The footer draws from column geometry, scroll position and model contents, so it is
    // repainted whenever any of these changes.
    auto repaintFooter = [this] { footer_->update(); };
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(view_->horizontalHeader(), &QHeaderView::sectionMoved, footer_, repaintFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::modelReset, footer_, repaintFooter);
    connect(model_, &GridModel::reloaded, this, &DataGrid::afterReload);
    // Applies the default height to rows and to the footer. setOptions then sets the default
    // resize, move and row-selection behaviour.
    setRowHeight(rowHeight_);
    setOptions(RowHighlight | ColumnResize | ColumnMove);
}

DataGrid::~DataGrid() = default;

// Column i of the list becomes header section i. Width and visibility are applied per index, and
// the footer is shown if any column has footerSum set.
void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    model_->setColumns(columns);
    QHeaderView *header = view_->horizontalHeader();
    bool anyFooter = false;
    for (int i = 0; i < columns.size(); ++i) {
        header->resizeSection(i, columns.at(i).width);
        view_->setColumnHidden(i, !columns.at(i).visible);
        anyFooter = anyFooter || columns.at(i).footerSum;
    }
    footer_->setVisible(anyFooter);
    footer_->setFixedHeight(rowHeight_);
}

void DataGrid::restoreColumns(const QByteArray &state)
{
    // The saved state can include hidden sections, so visibility is applied again from the column
    // list afterwards and takes precedence.
    view_->horizontalHeader()->restoreState(state);
    const QList<GridColumn> &columns = model_->columns();
    for (int i = 0; i < columns.size(); ++i)
        view_->setColumnHidden(i, !columns.at(i).visible);
}

void DataGrid::setModel(QAbstractItemModel *source)
{
    model_->setSourceModel(source);
}

QAbstractItemModel *DataGrid::sourceModel() const
{
    return model_->sourceModel();
}

// After a reload, clears the sort indicator and makes the first shown row current with the whole
// row selected. The cell used is in the column at the leftmost visual position. syncing_ stops
// this change from being emitted as currentRowChanged.
void DataGrid::afterReload()
{
    syncing_ = true;
    if (view_->isSortingEnabled())
        view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (model_->rowCount() > 0)
        view_->selectionModel()->setCurrentIndex(model_->index(0, view_->horizontalHeader()->logicalIndex(0)),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
}

void DataGrid::setOptions(Options options)
{
    options_ = options;
    applyOptions();
}

void DataGrid::applyOptions()
{
    QHeaderView *header = view_->horizontalHeader();
    // Without ColumnResize, columns keep fixed widths; without ColumnMove, they cannot be dragged.
    header->setSectionResizeMode(options_.testFlag(ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    header->setSectionsMovable(options_.testFlag(ColumnMove));
    view_->setSelectionBehavior(options_.testFlag(RowHighlight) ? QAbstractItemView::SelectRows
                                                                : QAbstractItemView::SelectItems);
}

void DataGrid::setSortByTitle(bool on)
{
    view_->setSortingEnabled(on);
    view_->horizontalHeader()->setSortIndicatorShown(on);
    view_->horizontalHeader()->setSectionsClickable(on);
    // An indicator of -1 leaves no column chosen, so rows stay in model order until a title is
    // clicked.
    if (on)
        view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void DataGrid::setMultiSelect(bool on)
{
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DataGrid::setRowHeight(int pixels)
{
    rowHeight_ = pixels;
    // The minimum is capped at 10, so a row height below the header's usual minimum is allowed;
    // for example, 8 gives a minimum of 8.
    view_->verticalHeader()->setMinimumSectionSize(qMin(pixels, 10));
    view_->verticalHeader()->setDefaultSectionSize(pixels);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The footer row keeps the same height as the data rows.
    footer_->setFixedHeight(pixels);
}

void DataGrid::setTitleHeight(int pixels)
{
    view_->horizontalHeader()->setFixedHeight(pixels);
}

int DataGrid::titleHeight() const
{
    return view_->horizontalHeader()->height();
}

void DataGrid::setTitleColors(const QColor &background, const QColor &text, bool bold)
{
    titleBackground_ = background;
    titleText_ = text;
    titleBold_ = bold;
    applyTitleStyle();
}

// Builds one header style sheet from the stored values. An invalid colour leaves that property
// out, while the font weight is always set. The border is drawn only when a background colour is
// given.
void DataGrid::applyTitleStyle()
{
    QString css;
    if (titleBackground_.isValid())
        css += QStringLiteral("background-color: %1; border: 1px solid #b4b4b4; border-left: none; border-top: none;")
                   .arg(titleBackground_.name());
    if (titleText_.isValid())
        css += QStringLiteral("color: %1;").arg(titleText_.name());
    css += titleBold_ ? QStringLiteral("font-weight: bold;") : QStringLiteral("font-weight: normal;");
    view_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { %1 }").arg(css));
}

void DataGrid::setFooterFont(const QFont &font, const QColor &color)
{
    footerFont_ = font;
    footerColor_ = color;
    footer_->update();
}

void DataGrid::setSingleBorder(bool on)
{
    view_->setFrameShape(on ? QFrame::Box : QFrame::StyledPanel);
    view_->setLineWidth(1);
}

int DataGrid::currentRow() const
{
    const QModelIndex current = view_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    // Rows that are negative or past the last row are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    view_->selectionModel()->setCurrentIndex(model_->index(row, view_->horizontalHeader()->logicalIndex(0)),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int DataGrid::currentSourceRow() const
{
    return model_->sourceRow(currentRow());
}

void DataGrid::setCurrentSourceRow(int sourceRow)
{
    setCurrentRow(model_->shownRow(sourceRow));
}

QList<int> DataGrid::selectedSourceRows() const
{
    // Sorted by shown position first, so the result follows the grid's order, then mapped to
    // source rows.
    QList<int> shown;
    for (const QModelIndex &i : view_->selectionModel()->selectedRows())
        shown << i.row();
    std::sort(shown.begin(), shown.end());
    QList<int> rows;
    for (int row : shown)
        rows << model_->sourceRow(row);
    return rows;
}

void DataGrid::selectSourceRows(const QList<int> &sourceRows)
{
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    for (int sourceRow : sourceRows) {
        const int row = model_->shownRow(sourceRow);
        // Source rows that are not currently shown are skipped. Each remaining row is selected
        // from the first column to the last.
        if (row >= 0)
            selection.select(model_->index(row, 0), model_->index(row, lastColumn));
    }
    // An empty list, or one with no shown rows, clears the selection.
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString DataGrid::footerText(int column) const
{
    return model_->footerText(column);
}

// Produces tab-separated text: a title line, then one line per selected row in shown order, or the
// current row when nothing is selected. Columns are the visible ones, in their visual order.
QString DataGrid::selectedText() const
{
    QList<int> rows;
    for (const QModelIndex &i : view_->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    std::sort(rows.begin(), rows.end());
    QHeaderView *header = view_->horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int column = header->logicalIndex(visual); !header->isSectionHidden(column))
            columns << column;
    QStringList lines;
    QStringList titles;
    for (int column : columns)
        titles << model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << titles.join(QLatin1Char('\t'));
    for (int row : rows) {
        QStringList cells;
        for (int column : columns)
            cells << model_->displayText(row, column);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void DataGrid::setOutdated(bool outdated)
{
    // Repeated calls are ignored, so the saved palette is never overwritten by the greyed one.
    if (outdated == outdated_)
        return;
    outdated_ = outdated;
    if (!outdated) {
        view_->setPalette(currentPalette_);
        return;
    }
    currentPalette_ = view_->palette();
    QPalette pal = currentPalette_;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, QColor(232, 232, 232));
        pal.setColor(group, QPalette::Text, QColor(120, 120, 120));
    }
    view_->setPalette(pal);
}

void DataGrid::copySelection() const
{
    QApplication::clipboard()->setText(selectedText());
}

// Searches forward from the row after the current one, wrapping around, and checks each row once.
// For example, with 5 rows and current row 3 it checks 4, 0, 1, 2, 3. With no current row it
// starts at 0; with no rows it finds nothing. Hidden and line-number columns are skipped, and
// matching is case-insensitive on the displayed text.
bool DataGrid::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    // The text is stored before searching, so F3 can repeat it even after a failed search.
    lastFind_ = text;
    const int rows = model_->rowCount();
    const int start = currentRow();
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (view_->isColumnHidden(column) || model_->columns().at(column).lineNumber)
                continue;
            if (model_->displayText(row, column).contains(text, Qt::CaseInsensitive)) {
                setCurrentRow(row);
                view_->scrollTo(model_->index(row, column));
                return true;
            }
        }
    }
    return false;
}

void DataGrid::showFindDialog()
{
    const std::optional<QString> text = interaction_->askFindText(this, lastFind_);
    // An empty optional means nothing is searched and there is no beep. A text that matches
    // nothing beeps.
    if (text && !findNext(*text))
        interaction_->beep();
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The frame is shown on focus-in and hidden on focus-out. Each time it is also fitted to
        // the view's geometry and raised above it.
        focusFrame_->setVisible(event->type() == QEvent::FocusIn);
        focusFrame_->setGeometry(view_->geometry());
        focusFrame_->raise();
    }
    if (watched == view_ && event->type() == QEvent::Resize)
        focusFrame_->setGeometry(view_->geometry());
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Copy and Find are consumed here, so the view never receives these keys.
        if (key->matches(QKeySequence::Copy)) {
            copySelection();
            return true;
        }
        if (key->matches(QKeySequence::Find) && options_.testFlag(DialogFind)) {
            showFindDialog();
            return true;
        }
        // F3: the next match of the last find (the dialog when nothing was found yet).
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier && options_.testFlag(DialogFind)) {
            if (lastFind_.isEmpty())
                showFindDialog();
            else if (!findNext(lastFind_))
                interaction_->beep();
            return true;
        }
    }
    // All other events continue to the view.
    return QWidget::eventFilter(watched, event);
}
