/*
 * Shows a TlfcwwDBGridModel in a table view that follows a data source's cursor. When the model
 * reports a cursor move, SyncToCursor moves the current cell to that row; when the user picks a
 * cell, currentChanged moves the cursor through MoveTo. syncing_ marks the moves the grid makes
 * itself, so they are not sent back to the model. A column may have a hidden control, and when
 * that control is a TlfcwwDBComboBox its items become the model's display map for turning stored
 * values into shown texts. Errors thrown by the model or the table are passed to ReportDataError
 * rather than left to leave the event handlers.
 */
#include "controls/TlfcwwDBGrid.h"

#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBGridDelegate.h"
#include "controls/TlfcwwDBGridHeader.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "engine/db/Table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {
// Within the grid, its cell editors or their pop-up windows.
bool inside(const QWidget* widget, const QWidget* grid) {
    // Walks up the parent chain. The grid itself counts as inside, and a null widget is outside.
    for (; widget; widget = widget->parentWidget())
        if (widget == grid) return true;
    return false;
}
} // namespace

TlfcwwDBGrid::TlfcwwDBGrid(QWidget* parent) : QTableView(parent), model_(new TlfcwwDBGridModel(this)) {
    setHorizontalHeader(new TlfcwwDBGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TlfcwwDBGridHeader(Qt::Vertical, this));
    setModel(model_);
    setItemDelegate(new TlfcwwDBGridDelegate(this));
    setFrameStyle(QFrame::Box | QFrame::Plain); // the 2-pixel edge the border is drawn over
    setLineWidth(2);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Scrolling by whole rows, which updateGeometries relies on when it aligns the top row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The corner button's painting is replaced in eventFilter.
    if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
    // Sets the edit triggers and Tab navigation to match readOnly_ from the start.
    SetReadOnly(false);
    connect(model_, &TlfcwwDBGridModel::CursorChanged, this, &TlfcwwDBGrid::SyncToCursor);
    // Lets the model pull an open editor's text into the row before it goes on.
    connect(model_, &TlfcwwDBGridModel::PendingInputWanted, this, &TlfcwwDBGrid::CommitEditor);
    connect(model_, &QAbstractItemModel::modelReset, this, &TlfcwwDBGrid::SyncToCursor);
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal) WidenToTitles(first, last);
            });
    // Watches focus across the whole application to tell when focus enters or leaves the grid and
    // its editors.
    connect(qApp, &QApplication::focusChanged, this, &TlfcwwDBGrid::FocusMoved);
    look_.Refresh(Colors());
    ApplySizes();
    ApplyFill();
}

TlfcwwDBGrid::~TlfcwwDBGrid() {
    // Disconnects here so focus changes made while the base classes tear down the child widgets do
    // not reach FocusMoved.
    disconnect(qApp, &QApplication::focusChanged, this, &TlfcwwDBGrid::FocusMoved);
}

void TlfcwwDBGrid::SetDataSource(db::DataSource* source) {
    model_->SetDataSource(source);
    ApplyDisplayMaps();
    SyncToCursor(); // the keys move on from the cursor's row, not from the top
}

db::DataSource* TlfcwwDBGrid::DataSource() const {
    return model_->DataSource();
}

QStringList TlfcwwDBGrid::Selected() const {
    return model_->Columns();
}

void TlfcwwDBGrid::SetSelected(const QStringList& columns) {
    model_->SetColumns(columns);
    ApplySizes();
    ApplyDisplayMaps();
    SyncToCursor();
}

void TlfcwwDBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    model_->SetReadOnly(readOnly);
    // Editable grids open an editor on a double click, the platform edit key or any typed key.
    setEditTriggers(readOnly ? NoEditTriggers : DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(!readOnly);
}

bool TlfcwwDBGrid::ShowTitles() const {
    return !horizontalHeader()->isHidden();
}

void TlfcwwDBGrid::SetShowTitles(bool show) {
    horizontalHeader()->setVisible(show);
}

bool TlfcwwDBGrid::ShowIndicator() const {
    return !verticalHeader()->isHidden();
}

void TlfcwwDBGrid::SetShowIndicator(bool show) {
    verticalHeader()->setVisible(show);
}

void TlfcwwDBGrid::SetRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    viewport()->update();
}

void TlfcwwDBGrid::SetAlwaysShowSelection(bool always) {
    alwaysShowSelection_ = always;
    viewport()->update();
}

void TlfcwwDBGrid::SetColumnControl(const QString& field, QWidget* control) {
    // Keys are lower-cased, so field names match regardless of case.
    const QString key = field.toLower();
    if (QWidget* previous = controls_.value(key)) {
        // The replaced combo's ItemsChanged no longer updates the maps.
        if (auto* combo = qobject_cast<TlfcwwDBComboBox*>(previous)) combo->disconnect(this);
    }
    if (!control) {
        controls_.remove(key);
    } else {
        control->hide();
        // The control becomes a hidden child of the grid and is deleted along with it.
        control->setParent(this);
        control->hide();
        controls_.insert(key, control);
        if (auto* combo = qobject_cast<TlfcwwDBComboBox*>(control))
            connect(combo, &TlfcwwDBComboBox::ItemsChanged, this, &TlfcwwDBGrid::ApplyDisplayMaps);
    }
    ApplyDisplayMaps();
}

QWidget* TlfcwwDBGrid::ColumnControl(const QString& field) const {
    return controls_.value(field.toLower());
}

void TlfcwwDBGrid::ApplyDisplayMaps() {
    // Rebuilds the map of every column. A column without a combo control gets an empty list.
    for (int c = 0; c < model_->columnCount(); ++c) {
        auto* combo = qobject_cast<TlfcwwDBComboBox*>(ColumnControl(model_->ColumnAt(c).field));
        QStringList items;
        if (combo)
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i) + '\t' + combo->ValueOf(i);
        model_->SetDisplayMap(c, items);
    }
}

QString TlfcwwDBGrid::SelectedField() const {
    const int column = currentIndex().column();
    return column >= 0 && column < model_->columnCount() ? model_->ColumnAt(column).field : QString();
}

void TlfcwwDBGrid::SetSelectedField(const QString& field) {
    const int column = model_->ColumnOfField(field);
    if (column < 0) return;
    // With the cursor at -1 the first row is used. With no rows at all nothing changes.
    const int row = std::max(0, model_->CurrentRow());
    if (row >= model_->rowCount()) return;
    // syncing_ keeps this move from being sent back to the model.
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
    viewport()->update();
}

void TlfcwwDBGrid::SetCalcCellColors(CalcCellColors hook) {
    calcCellColors_ = std::move(hook);
    viewport()->update();
}

void TlfcwwDBGrid::StartEdit() {
    try {
        model_->StartEdit();
    } catch (const std::exception& error) {
        ReportDataError(error);
    }
}

void TlfcwwDBGrid::CommitEditor() {
    // Does nothing unless an editor is open.
    if (state() != EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
}

// --- the cursor and the current cell --------------------------------------------------------------------

void TlfcwwDBGrid::SyncToCursor() {
    const int row = model_->CurrentRow();
    if (row >= 0 && row < model_->rowCount() && currentIndex().row() != row) {
        // Keeps the current column, clamped to the columns there are: -1 with no current cell
        // becomes 0, and column 5 after the columns shrink to 3 becomes 2.
        const int column = std::clamp(currentIndex().column(), 0, std::max(0, model_->columnCount() - 1));
        if (model_->columnCount() > 0) {
            syncing_ = true;
            setCurrentIndex(model_->index(row, column));
            syncing_ = false;
            scrollTo(currentIndex(), EnsureVisible);
        }
    }
    Repaint();
}

void TlfcwwDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only moves the user makes reach the model.
    if (!syncing_ && current.isValid() && current.row() != model_->CurrentRow()) {
        try {
            model_->MoveTo(current.row());
        } catch (const std::exception& error) {
            ReportDataError(error);
        }
        // put the grid back where the cursor is (a failed store keeps it on its row); once more after the
        // mouse handling that started this move has finished
        SyncToCursor();
        QTimer::singleShot(0, this, &TlfcwwDBGrid::SyncToCursor);
    }
    Repaint();
}

void TlfcwwDBGrid::Repaint() {
    viewport()->update();
    verticalHeader()->viewport()->update();
}

int TlfcwwDBGrid::NextColumn(int column, int step) const {
    // Skips hidden columns and gives -1 past either end: from column 2 of 4, stepping forward with
    // column 3 hidden gives -1.
    for (int c = column + step; c >= 0 && c < model_->columnCount(); c += step)
        if (!isColumnHidden(c)) return c;
    return -1;
}

void TlfcwwDBGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        event->accept(); // the grid neither inserts nor deletes rows
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // A read-only grid, or one without a current cell, leaves Tab to the normal focus chain.
        if (readOnly_ || !currentIndex().isValid()) {
            event->ignore();
            return;
        }
        // Shift+Tab can arrive as Backtab or as Tab with Shift held.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        const int next = NextColumn(currentIndex().column(), back ? -1 : 1);
        if (next < 0) {
            event->ignore(); // leaves the grid
            return;
        }
        setCurrentIndex(model_->index(currentIndex().row(), next));
        event->accept();
        return;
    }
    case Qt::Key_Escape: {
        db::Table* table = model_->Table();
        // Esc cancels the table's edit or insert. Otherwise it is ignored, so it can travel
        // further up.
        if (!readOnly_ && table &&
            (table->state() == db::State::Edit || table->state() == db::State::Insert)) {
            try {
                table->cancel();
            } catch (const std::exception& error) {
                ReportDataError(error);
            }
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    default: {
        const bool editing = state() == EditingState;
        QTableView::keyPressEvent(event);
        // a key that opened an editor went on to it: it must not travel further up as an unused key
        if (!editing && state() == EditingState) event->accept();
    }
    }
}

void TlfcwwDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab from an open editor goes through NextColumn, so hidden columns are skipped and the row
    // never changes.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        const int step = hint == QAbstractItemDelegate::EditNextItem ? 1 : -1;
        const int next = NextColumn(currentIndex().column(), step);
        // Closes with NoHint, so the base class does not also move the current cell.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (next < 0) {
            QWidget::focusNextPrevChild(step > 0); // Tab after the last column leaves the grid
        } else {
            // Focus returns to the grid before the cell moves, so the next key goes to the grid.
            setFocus(Qt::TabFocusReason);
            setCurrentIndex(model_->index(currentIndex().row(), next));
        }
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TlfcwwDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // whole rows only: a scroll made while the grid was too small to hold a row can leave a part row on top
    const int offset = verticalHeader()->sectionPosition(std::max(0, verticalScrollBar()->value()));
    // An empty model is left alone, and the offset is only reset when it is off a row boundary.
    if (model_->rowCount() > 0 && verticalHeader()->offset() != offset) {
        verticalHeader()->setOffset(offset);
        updateEditorGeometries();
        viewport()->update();
    }
}

// --- look -----------------------------------------------------------------------------------------------

bool TlfcwwDBGrid::FocusInside() const {
    return inside(QApplication::focusWidget(), this);
}

QColor TlfcwwDBGrid::CellFill(int row) const {
    const TlfcColors& colors = Colors();
    if (!isEnabled()) return ToQColor(colors.ColorBackground);
    // With focus inside, odd rows get ColorFocused and even rows ColorSelected. Otherwise every
    // row uses the hover or background colour.
    if (FocusInside()) return ToQColor(row % 2 ? colors.ColorFocused : colors.ColorSelected);
    return ToQColor(look_.Hovered() ? colors.ColorFocused : colors.ColorBackground);
}

QColor TlfcwwDBGrid::LineColor() const {
    return ToQColor(Colors().ColorBackground);
}

int TlfcwwDBGrid::RowHeight() const {
    // 6 pixels of padding beyond the font height.
    return fontMetrics().height() + 6;
}

int TlfcwwDBGrid::ColumnWidth(int column) const {
    const TlfcwwDBGridModel::Column& c = model_->ColumnAt(column);
    // The wider of the configured character width and the width the header needs for the title.
    return std::max(CharsToPixels(QFontMetrics(font()), c.width),
                    TlfcwwDBGridHeader::TitleWidth(font(), c.title));
}

void TlfcwwDBGrid::WidenToTitles(int first, int last) {
    for (int c = std::max(first, 0); c <= last && c < model_->columnCount(); ++c)
        if (columnWidth(c) < ColumnWidth(c)) setColumnWidth(c, ColumnWidth(c));
}

void TlfcwwDBGrid::ApplySizes() {
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, ColumnWidth(c));
    verticalHeader()->setMinimumSectionSize(RowHeight());
    verticalHeader()->setDefaultSectionSize(RowHeight());
    horizontalHeader()->setFont(font()); // painted bold; its size hint allows for that
    updateGeometries();
}

void TlfcwwDBGrid::ApplyFill() {
    // Row 0's fill stands for the whole palette. Only Base and Highlight are checked, and when
    // both already match setPalette is not called again.
    const QColor fill = CellFill(0);
    QPalette palette = this->palette();
    if (palette.color(QPalette::Base) == fill &&
        palette.color(QPalette::Highlight) == ToQColor(ColorHighlight()))
        return;
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Window, ToQColor(ColorBackground()));
    palette.setColor(QPalette::Text, ContrastText(fill));
    palette.setColor(QPalette::Highlight, ToQColor(ColorHighlight()));
    palette.setColor(QPalette::HighlightedText, ContrastText(ToQColor(ColorHighlight())));
    setPalette(palette);
}

void TlfcwwDBGrid::FocusMoved(QWidget* old, QWidget* now) {
    const bool was = inside(old, this), is = inside(now, this);
    // Only a move into or out of the grid matters. Moves between its own editors and pop-ups are
    // ignored.
    if (was == is) return;
    ApplyFill();
    Repaint();
    horizontalHeader()->viewport()->update();
    // leaving the grid drops a new row that was not changed
    db::Table* table = model_->Table();
    // A null focus target, as when focus leaves the application, keeps the new row.
    if (was && now && !readOnly_ && table && table->state() == db::State::Insert && !table->modified()) {
        try {
            table->cancel();
        } catch (const std::exception& error) {
            ReportDataError(error);
        }
    }
}

bool TlfcwwDBGrid::event(QEvent* event) {
    const bool handled = QTableView::event(event);
    // look_ is updated after the base class handles the event, and CellFill reads its hover state.
    look_.AfterEvent(event, Colors());
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        ApplyFill();
        Repaint();
        break;
    case QEvent::FontChange:
        ApplySizes();
        break;
    default:
        break;
    }
    return handled;
}

bool TlfcwwDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // Of all buttons, the filter is installed only on the corner button.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<QAbstractButton*>(watched)) {
        auto* corner = static_cast<QWidget*>(watched);
        QPainter canvas(corner);
        const QRect area = corner->rect();
        canvas.fillRect(area, ToQColor(ColorBackground()));
        // A 1-pixel border line along the right edge and another along the bottom.
        canvas.fillRect(area.right(), area.top(), 1, area.height(), ToQColor(ColorBorder()));
        canvas.fillRect(area.left(), area.bottom(), area.width(), 1, ToQColor(ColorBorder()));
        // Returning true keeps the button from painting itself over this.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// Every colour change, whatever its index, refreshes the whole look.
void TlfcwwDBGrid::ColorChanged(int) {
    look_.Refresh(Colors());
    ApplyFill();
    Repaint();
    horizontalHeader()->viewport()->update();
}
