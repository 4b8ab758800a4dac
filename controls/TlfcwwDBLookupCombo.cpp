/*
 * Keeps three list models: a read-only grid model over the lookup table, a standard model filled
 * from the lookup query, and a standard model holding only the rows OfferChoices picked; ListModel
 * chooses among them, offered rows first. BuildList rebuilds the column layout whenever the
 * source, columns or field change. Typing, arrow keys and deletions set pending_ and change only
 * the text; Take and Commit write the field, while FieldChanged and Esc drop the pending text and
 * show the field again. The popup's table view is created when the popup is first prepared and
 * then reused.
 */
#include "controls/TlfcwwDBLookupCombo.h"

#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcDataControls.h"
#include "engine/db/Query.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TlfcwwDBLookupCombo::TlfcwwDBLookupCombo(QWidget* parent) : TlfcDropDownEdit(parent) {}

TlfcwwDBLookupCombo::~TlfcwwDBLookupCombo() = default;

void TlfcwwDBLookupCombo::SetLookupTable(db::Table* table) {
    lookupTable_ = table;
    lookupQuery_ = nullptr;
    BuildList();
}

void TlfcwwDBLookupCombo::SetLookupQuery(db::Query* query) {
    lookupQuery_ = query;
    lookupTable_ = nullptr;
    BuildList();
}

void TlfcwwDBLookupCombo::SetLookupColumns(const QStringList& columns) {
    columns_ = columns;
    BuildList();
}

void TlfcwwDBLookupCombo::SetLookupField(const QString& field) {
    lookupField_ = field;
    BuildList();
}

void TlfcwwDBLookupCombo::BuildList() {
    QStringList columns = columns_;
    bool shown = false;
    for (const QString& column : columns_)
        if (column.section('\t', 0, 0).trimmed().compare(lookupField_, Qt::CaseInsensitive) == 0)
            shown = true;
    // The stored field is matched against the columns' field names ignoring case and appended with
    // width 10 when it is missing; PreparePopup then hides it, since it lies past columns_.
    // Example: columns "Name\t20" with field "Id" give two model columns, the second hidden.
    if (!shown && !lookupField_.isEmpty()) columns << lookupField_ + QStringLiteral("\t10");
    if (lookupTable_) {
        if (!tableRows_) tableRows_ = new TlfcwwDBGridModel(this);
        tableRows_->SetReadOnly(true);
        tableRows_->SetColumns(columns);
        tableRows_->SetTable(lookupTable_);
    } else if (tableRows_) {
        tableRows_->SetDataSource(nullptr);
    }
    // The query model is rebuilt even for a table source; its headers hold the field names that
    // ReadQuery and ValueColumn match, and clearing queryRead_ makes the next ListModel read the
    // query again.
    if (!queryRows_) queryRows_ = new QStandardItemModel(this);
    queryRows_->clear();
    queryRead_ = false;
    queryRows_->setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c)
        queryRows_->setHeaderData(c, Qt::Horizontal, columns[c].section('\t', 0, 0).trimmed());
    if (list_) list_->setModel(ListModel());
    MarkRow(-1);
}

// Rows are cleared before the activity check, so an inactive query gives an empty list, and
// queryRead_ is set either way so ListModel does not retry it.
void TlfcwwDBLookupCombo::ReadQuery() {
    if (!lookupQuery_ || !queryRows_) return;
    queryRead_ = true;
    queryRows_->setRowCount(0);
    if (!lookupQuery_->isActive()) return;
    const int columns = queryRows_->columnCount();
    QStringList fields;
    for (int c = 0; c < columns; ++c)
        fields << queryRows_->headerData(c, Qt::Horizontal).toString();
    const QStringList present = lookupQuery_->fieldNames();
    for (lookupQuery_->first(); !lookupQuery_->eof(); lookupQuery_->next()) {
        QList<QStandardItem*> row;
        for (const QString& field : fields) {
            const bool known = present.contains(field, Qt::CaseInsensitive);
            // A column whose field the query lacks gets an empty cell.
            row << new QStandardItem(known ? lookupQuery_->asString(field) : QString());
        }
        queryRows_->appendRow(row);
    }
}

// While an offer is open its subset is returned; otherwise a table wins over a query, and the
// query is read on first use.
QAbstractItemModel* TlfcwwDBLookupCombo::ListModel() {
    if (offering_) return offeredRows_;
    if (lookupTable_) return tableRows_;
    if (lookupQuery_ && !queryRead_) ReadQuery();
    return queryRows_;
}

// For a table the grid model finds the field's first column; for a query the headers set by
// BuildList are searched ignoring case. -1 makes ListValue return an empty string, so no row
// matches.
int TlfcwwDBLookupCombo::ValueColumn() {
    if (lookupTable_) return tableRows_->ColumnOfField(lookupField_);
    for (int c = 0; c < queryRows_->columnCount(); ++c)
        if (queryRows_->headerData(c, Qt::Horizontal).toString().compare(lookupField_, Qt::CaseInsensitive) ==
            0)
            return c;
    return -1;
}

int TlfcwwDBLookupCombo::ListRowCount() {
    QAbstractItemModel* model = ListModel();
    return model ? model->rowCount() : 0;
}

QString TlfcwwDBLookupCombo::ListValue(int row) {
    QAbstractItemModel* model = ListModel();
    const int column = ValueColumn();
    if (!model || column < 0) return {};
    return model->data(model->index(row, column)).toString();
}

// A linear scan in list order, so the first match wins: with "Anna", "Andrew" and text "an", row
// 0.
int TlfcwwDBLookupCombo::FindPrefix(const QString& text) {
    if (text.isEmpty()) return -1;
    const int rows = ListRowCount();
    for (int row = 0; row < rows; ++row)
        if (ListValue(row).startsWith(text, Qt::CaseInsensitive)) return row;
    return -1;
}

int TlfcwwDBLookupCombo::FindValue(const QString& text) {
    if (text.isEmpty()) return -1;
    const int rows = ListRowCount();
    for (int row = 0; row < rows; ++row)
        if (ListValue(row).compare(text, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

int TlfcwwDBLookupCombo::ListCurrentRow() const {
    return list_ && list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
}

void TlfcwwDBLookupCombo::MarkRow(int row) {
    if (!list_) return;
    if (row < 0) {
        list_->clearSelection();
        list_->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = list_->model()->index(row, 0);
    list_->setCurrentIndex(index);
    list_->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// const_cast is needed because counting rows may read the query and build a model.
bool TlfcwwDBLookupCombo::CanDropDown() const {
    auto* self = const_cast<TlfcwwDBLookupCombo*>(this);
    return isEnabled() && !isReadOnly() && (!Bound() || CanModify()) && self->ListRowCount() > 0;
}

bool TlfcwwDBLookupCombo::PreparePopup() {
    if (lookupQuery_) ReadQuery();
    QFrame* popup = Popup();
    if (!list_) {
        list_ = new QTableView(popup);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(list_);
        list_->setFrameShape(QFrame::NoFrame);
        list_->horizontalHeader()->hide();
        list_->verticalHeader()->hide();
        list_->setShowGrid(false);
        list_->setWordWrap(false);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->setModel(ListModel());
        popup->setFocusProxy(list_);
        ForwardKeys(list_);
        connect(list_, &QTableView::clicked, this, [this](const QModelIndex& index) { Take(index.row()); });
    }
    if (list_->model() != ListModel()) list_->setModel(ListModel());
    const QFontMetrics metrics(font());
    list_->setFont(font());
    const int rowHeight = metrics.height() + 4;
    list_->verticalHeader()->setMinimumSectionSize(rowHeight);
    list_->verticalHeader()->setDefaultSectionSize(rowHeight);
    int width = 0;
    // Each shown column's width comes from its character count, 10 when that is absent or not
    // positive.
    for (int c = 0; c < list_->model()->columnCount(); ++c) {
        const bool hidden = c >= columns_.size();
        list_->setColumnHidden(c, hidden);
        if (hidden) continue;
        const int chars = columns_[c].section('\t', 1, 1).trimmed().toInt();
        const int pixels = CharsToPixels(metrics, chars > 0 ? chars : 10);
        list_->setColumnWidth(c, pixels);
        width += pixels;
    }
    const int rows = ListRowCount();
    if (rows == 0) return false;
    // At most dropDownCount_ rows are visible, and the scroll bar width is added only when rows
    // overflow. Example: 20 rows, count 8, row height 18 give a popup 8*18+2 = 146 pixels high.
    const int shown = std::min(rows, dropDownCount_);
    if (rows > shown) width += list_->verticalScrollBar()->sizeHint().width();
    popup->resize(width + 2, shown * rowHeight + 2);
    // An offer marks its first row; otherwise an exact value is preferred over the first prefix
    // match.
    int row = offering_ ? 0 : FindValue(text());
    if (row < 0) row = FindPrefix(text());
    MarkRow(row);
    return true;
}

void TlfcwwDBLookupCombo::PopupHidden() {
    EndOffer();
}

void TlfcwwDBLookupCombo::EndOffer() {
    if (!offering_) return;
    offering_ = false;
    if (list_) list_->setModel(ListModel());
}

// Matches are exact and case-sensitive, unlike FindValue, and a value listed twice yields both
// rows.
QList<int> TlfcwwDBLookupCombo::RowsOf(const QStringList& values) {
    QList<int> rows;
    if (values.isEmpty()) return rows;
    const int count = ListRowCount();
    for (int row = 0; row < count; ++row)
        if (values.contains(ListValue(row))) rows << row;
    return rows;
}

QStringList TlfcwwDBLookupCombo::ListedValues(const QStringList& values) {
    EndOffer();
    QStringList listed;
    for (int row : RowsOf(values))
        if (const QString v = ListValue(row); !listed.contains(v)) listed << v;
    return listed;
}

bool TlfcwwDBLookupCombo::ChooseValue(const QString& value) {
    EndOffer();
    const QList<int> rows = RowsOf({value});
    if (rows.isEmpty() || (Bound() && !CanModify())) return false;
    Take(rows.first());
    return true;
}

// The popup is closed and any earlier offer ended first, so RowsOf reads the full list rather than
// a previous subset.
int TlfcwwDBLookupCombo::OfferChoices(const QStringList& values) {
    HidePopup();
    EndOffer();
    if (Bound() && !CanModify()) return 0;
    QList<int> rows;
    QStringList seen;
    for (int row : RowsOf(values)) // a name stored twice is offered once
        if (const QString v = ListValue(row); !seen.contains(v)) {
            seen << v;
            rows << row;
        }
    if (rows.isEmpty()) return 0;
    QAbstractItemModel* all = ListModel();
    if (!offeredRows_) offeredRows_ = new QStandardItemModel(this);
    offeredRows_->clear();
    offeredRows_->setColumnCount(all->columnCount());
    // Offered rows copy every column's shown text in the same order, so ValueColumn still finds
    // the stored value in them.
    for (int row : rows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < all->columnCount(); ++c)
            items << new QStandardItem(all->data(all->index(row, c)).toString());
        offeredRows_->appendRow(items);
    }
    offering_ = true;
    ShowPopup();
    // When the popup did not open, the offer is undone and 0 returned.
    if (!PopupVisible()) {
        EndOffer();
        return 0;
    }
    return int(rows.size());
}

void TlfcwwDBLookupCombo::PopupShown() {
    if (list_ && list_->currentIndex().isValid())
        list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtTop);
}

// Returns false to refuse the keystroke, which the caller answers with a beep. A bound field that
// cannot be edited refuses before anything changes; with FreeText off, a non-empty text that
// begins no list value is refused too.
bool TlfcwwDBLookupCombo::Type(const QString& text, bool complete) {
    if (Bound() && !CanModify()) return false;
    if (offering_) HidePopup(); // typing searches the whole list again
    if (!PopupVisible()) {
        if (lookupQuery_) ReadQuery(); // a fresh list each time typing starts
        ShowPopup();
    }
    const int row = FindPrefix(text);
    if (row < 0 && !freeText_ && !text.isEmpty()) return false;
    if (Bound() && !StartEdit()) return false;
    pending_ = true;
    // Completion shows the whole value and selects its untyped tail backwards from the end: text
    // "an" and value "Andrew" give setSelection(6, -4), leaving "an" unselected.
    if (row >= 0 && complete) {
        const QString value = ListValue(row);
        setText(value);
        setSelection(int(value.size()), -int(value.size() - text.size()));
    } else {
        setText(text);
    }
    MarkRow(row);
    return true;
}

// The value is read before HidePopup and EndOffer swap the model, because row refers to the model
// shown; an offered row is then found again in the full list to mark it.
void TlfcwwDBLookupCombo::Take(int row) {
    if (row < 0 || row >= ListRowCount()) return;
    const QString value = ListValue(row);
    const bool offered = offering_;
    HidePopup();
    EndOffer();
    MarkRow(offered ? FindValue(value) : row);
    if (Bound() && !CanModify()) {
        FieldChanged();
        return;
    }
    pending_ = false;
    setText(value);
    // The field is written only when its text differs or it is null; Chosen is not emitted when
    // the write fails.
    if (Bound() && (FieldText() != value || FieldValue().isNull()) && !WriteField(value)) return;
    emit Chosen(value);
}

// An empty text clears the field only with FreeText on; otherwise the stored value is shown again.
// A non-empty text is matched exactly first, then, when pick-only, by the marked row if it still
// begins with the text, then by the first prefix match; the list's spelling replaces the typed
// one. Example: "ann" typed with "Anna" marked stores "Anna".
void TlfcwwDBLookupCombo::Commit() {
    if (!pending_) return;
    pending_ = false;
    QString value = text();
    if (value.isEmpty()) {
        if (!freeText_)
            FieldChanged(); // nothing clears a pick-only value
        else if (Bound() && !FieldValue().isNull())
            WriteField(QVariant());
        return;
    }
    int row = FindValue(value);
    if (row < 0 && !freeText_) {
        const int marked = ListCurrentRow();
        row = marked >= 0 && ListValue(marked).startsWith(value, Qt::CaseInsensitive) ? marked
                                                                                      : FindPrefix(value);
    }
    if (row >= 0)
        value = ListValue(row);
    else if (!freeText_) {
        FieldChanged();
        return;
    }
    if (text() != value) setText(value);
    if (Bound() && FieldText() != value && !WriteField(value)) return;
    // Free text that matches no row is still written, but Chosen is emitted only for a list value.
    if (row >= 0) emit Chosen(value);
}

void TlfcwwDBLookupCombo::CommitPending() {
    Commit();
}

// Keys move the mark and copy the row's value into the text without writing the field; with no
// mark, downward keys start at the first row and upward keys at the last. Example: 20 rows, mark
// 15, Page Down with count 8 clamps to 19.
bool TlfcwwDBLookupCombo::PopupKey(QKeyEvent* event) {
    const int rows = ListRowCount();
    int row = ListCurrentRow();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (rows == 0) return true;
        const int step = event->key() == Qt::Key_Up       ? -1
                         : event->key() == Qt::Key_Down   ? 1
                         : event->key() == Qt::Key_PageUp ? -dropDownCount_
                                                          : dropDownCount_;
        row = row < 0 ? (step > 0 ? 0 : rows - 1) : std::clamp(row + step, 0, rows - 1);
        if (Bound() && !StartEdit()) return true;
        pending_ = true;
        setText(ListValue(row));
        MarkRow(row);
        return true;
    }
    default:
        return false;
    }
}

// With no marked row, the typed text is committed as Enter would commit it.
void TlfcwwDBLookupCombo::PopupTake() {
    const int row = ListCurrentRow();
    if (row >= 0) {
        Take(row);
        return;
    }
    HidePopup();
    Commit();
}

// A bound control shows the field again; an unbound one gets back the text from before the popup
// opened.
void TlfcwwDBLookupCombo::PopupRestore(const QString& before) {
    pending_ = false;
    if (Bound())
        FieldChanged();
    else if (text() != before)
        setText(before);
}

// Printable keys never reach the base edit: the new text is built here from the text, cursor and
// selection and passed through Type, so a refused key leaves the text unchanged.
void TlfcwwDBLookupCombo::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool editing = printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (editing && (isReadOnly() || (Bound() && !CanModify()))) {
        event->accept();
        return;
    }
    if (printable) {
        event->accept();
        QString base = text();
        int at = cursorPosition();
        if (hasSelectedText()) {
            at = selectionStart();
            base.remove(at, selectedText().size());
        }
        // Completion happens only when typing at the end; typing inside the text puts the cursor
        // after the typed characters.
        const bool atEnd = at == base.size();
        if (!Type(base.left(at) + typed + base.mid(at), atEnd)) {
            QApplication::beep();
            return;
        }
        if (!atEnd) setCursorPosition(at + int(typed.size()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // The base edit applies Backspace or Delete first; the change is undone with a beep when a
        // pick-only text would begin no value or editing cannot start.
        const QString before = text();
        const int at = cursorPosition();
        TlfcDropDownEdit::keyPressEvent(event);
        const QString now = text();
        if (now == before) return;
        if ((!freeText_ && !now.isEmpty() && FindPrefix(now) < 0) || (Bound() && !StartEdit())) {
            setText(before);
            setCursorPosition(at);
            QApplication::beep();
            return;
        }
        pending_ = true;
        MarkRow(FindPrefix(now));
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Without Alt, Up and Down open the list; with Alt they go to the base class.
        if (!(event->modifiers() & Qt::AltModifier)) {
            event->accept();
            ShowPopup();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HidePopup();
        Commit();
        break;
    // Esc with pending text shows the field's value again and consumes the key; otherwise the key
    // passes on.
    case Qt::Key_Escape:
        HidePopup();
        if (pending_) {
            event->accept();
            pending_ = false;
            FieldChanged();
            return;
        }
        break;
    default:
        break;
    }
    TlfcDropDownEdit::keyPressEvent(event);
}

void TlfcwwDBLookupCombo::focusOutEvent(QFocusEvent* event) {
    // Focus moving into the popup does not commit, so the text stays pending while the list is in
    // use.
    if (event->reason() != Qt::PopupFocusReason) {
        HidePopup();
        Commit();
    }
    TlfcDropDownEdit::focusOutEvent(event);
}

// Read-only also follows CanModify, so keyboard editing tracks whether the field may be written.
void TlfcwwDBLookupCombo::FieldChanged() {
    if (!Bound()) return;
    pending_ = false;
    const QString shown = FieldText();
    if (text() != shown) setText(shown);
    setReadOnly(!CanModify());
}
