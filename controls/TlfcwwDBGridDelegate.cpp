/*
 * Paints and edits the cells of the grid's model. paint chooses the fill from the grid's state and
 * lets the grid's colour hook change it, then draws the cell's grid lines and either a check box
 * or elided text. createEditor lends a column's attached control, binding it to the cell's field,
 * or builds a line edit or date picker whose first keystroke calls the grid's StartEdit.
 * destroyEditor gives the lent control back to the grid instead of deleting it. setEditorData and
 * setModelData leave alone any editor whose text the user has not modified, so a refresh of the
 * row does not wipe what is being typed.
 */
#include "controls/TlfcwwDBGridDelegate.h"

#include "controls/TlfcDataControl.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {
// Draws an outlined square centred in the cell and, when checked, a tick in the same colour. The
// side is the cell height minus 6, held between 7 and 13: a 20-pixel cell gets 13 and a 10-pixel
// cell gets 7. The tick's points are fractions of the side, so the tick scales with the box.
void drawCheckBox(QPainter& canvas, const QRect& cell, bool checked, const QColor& color) {
    const int side = std::max(7, std::min(13, cell.height() - 6));
    const QRect box(cell.left() + (cell.width() - side) / 2, cell.top() + (cell.height() - side) / 2, side,
                    side);
    canvas.save();
    // The frame is drawn without antialiasing so its 1-pixel lines stay crisp. Shrinking the
    // rectangle by one pixel makes the outline cover exactly side pixels, because a 1-pixel pen
    // draws one pixel beyond the rectangle's width and height.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(color, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        canvas.setRenderHint(QPainter::Antialiasing, true);
        canvas.setPen(QPen(color, 2));
        const QPointF a(box.left() + side * 0.22, box.top() + side * 0.52);
        const QPointF b(box.left() + side * 0.43, box.top() + side * 0.74);
        const QPointF c(box.left() + side * 0.80, box.top() + side * 0.26);
        canvas.drawPolyline(QList<QPointF>{a, b, c});
    }
    canvas.restore();
}
} // namespace

TlfcwwDBGridDelegate::TlfcwwDBGridDelegate(TlfcwwDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// Every editor hook uses this to tell the lent control apart from editors the delegate built
// itself. It returns null for an invalid index or for a column with no attached control.
QWidget* TlfcwwDBGridDelegate::AttachedControl(const QModelIndex& index) const {
    const TlfcwwDBGridModel* model = grid_->Model();
    return index.isValid() ? grid_->ColumnControl(model->ColumnAt(index.column()).field) : nullptr;
}

void TlfcwwDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const TlfcwwDBGridModel* model = grid_->Model();
    const TlfcColors& colors = grid_->Colors();
    const int row = index.row();
    // A cell is current when its row is the cursor's row and either the whole row is selected or
    // the cell is in the view's current column. It is painted highlighted only while the grid is
    // enabled and has the focus inside it, or always when AlwaysShowSelection is set.
    const bool current = row == model->CurrentRow() &&
                         (grid_->RowSelect() || index.column() == grid_->currentIndex().column());
    const bool highlight =
        current && grid_->isEnabled() && (grid_->FocusInside() || grid_->AlwaysShowSelection());
    QColor back = highlight ? ToQColor(colors.ColorHighlight) : grid_->CellFill(row);
    QColor text = ContrastText(back);
    // A disabled grid draws its text in ColorBorder whatever the fill. The hook runs after this
    // step, so it can still change the colour.
    if (!grid_->isEnabled()) text = ToQColor(colors.ColorBorder);
    QFont font = option.font;
    // For the row being inserted or edited, RecordAt hands the hook the table's current buffer, so
    // the hook sees unsaved values.
    if (const auto& hook = grid_->CalcCellColorsHook())
        hook(model->ColumnAt(index.column()).field, model->RecordAt(row), highlight, font, text, back);

    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, back);
    const QColor line = grid_->LineColor();
    // Only the right and bottom edges get a line, so neighbouring cells share a single line. The
    // content is drawn in inner, which leaves those line pixels uncovered.
    painter->fillRect(cell.right(), cell.top(), 1, cell.height(), line);
    painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, line);
    const QRect inner = cell.adjusted(0, 0, -1, -1);
    const QVariant check = index.data(Qt::CheckStateRole);
    // The model gives a check state only for boolean fields, so those cells show a box and no
    // text. An empty display text draws nothing.
    if (check.isValid()) {
        drawCheckBox(*painter, inner, check.toInt() == Qt::Checked, text);
    } else {
        const QString shown = index.data(Qt::DisplayRole).toString();
        if (!shown.isEmpty()) {
            const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            const QRect area = inner.adjusted(3, 0, -3, 0);
            painter->setFont(font);
            painter->setPen(text);
            painter->drawText(area, int(align) | Qt::TextSingleLine,
                              QFontMetrics(font).elidedText(shown, Qt::ElideRight, area.width()));
        }
    }
    painter->restore();
}

// The attached control is moved onto the editing viewport. When it is a data control it is bound
// to the grid's source and the column's field and refreshed, so it shows the current record's
// value.
QWidget* TlfcwwDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    TlfcwwDBGridModel* model = grid_->Model();
    const QString field = model->ColumnAt(index.column()).field;
    if (QWidget* control = AttachedControl(index)) {
        control->setParent(parent);
        if (auto* data = dynamic_cast<TlfcDataControl*>(control)) {
            data->SetDataSource(grid_->DataSource());
            data->SetDataField(field);
            data->Refresh();
        }
        return control;
    }
    const db::FieldType type = model->FieldTypeAt(index.column());
    // Boolean and blob cells get no editor. Booleans are toggled in editorEvent, and blob cells
    // are never editable (see the model's flags).
    if (type == db::FieldType::Boolean || type == db::FieldType::Blob) return nullptr;
    if (type == db::FieldType::Date) {
        auto* picker = new TlfcwwDBDateTimePicker(parent);
        // textEdited fires only on user input and not on setText, so filling the editor does not
        // put the table into edit.
        connect(picker, &QLineEdit::textEdited, grid_, [this] { grid_->StartEdit(); });
        return picker;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setTextMargins(2, 0, 2, 0);
    // Integers accept an optional minus and at most 18 digits, which always fits a 64-bit integer.
    // Floats accept one point or comma, so "12,5" and "-.5" can be typed. Whether the value is
    // taken is left to the model's setData.
    if (type == db::FieldType::Integer)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,18}")), edit));
    else if (type == db::FieldType::Float)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*[.,]?\\d*")), edit));
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    // The editor is filled with ColorSelected, with text in a colour that reads on that fill.
    QPalette palette = edit->palette();
    const QColor fill = ToQColor(grid_->Colors().ColorSelected);
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Text, ContrastText(fill));
    edit->setPalette(palette);
    connect(edit, &QLineEdit::textEdited, grid_, [this] { grid_->StartEdit(); });
    return edit;
}

// The lent control is hidden and reparented to the grid, where the next createEditor for that
// column finds it again. Any other editor is deleted by the base class.
void TlfcwwDBGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor && editor == AttachedControl(index)) {
        editor->hide();
        editor->setParent(grid_); // the grid keeps the attached control for the next cell
        editor->hide();
        return;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

// The view calls this again whenever the edited cell's data changes. The isModified checks stop
// such a refresh from replacing text the user has typed but not yet written.
void TlfcwwDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (editor == AttachedControl(index)) return; // it shows its bound field itself
    if (auto* picker = qobject_cast<TlfcwwDBDateTimePicker*>(editor)) {
        if (!picker->isModified()) picker->setText(FormatDate(index.data(Qt::EditRole).toDate()));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (!edit->isModified()) edit->setText(index.data(Qt::DisplayRole).toString());
    }
}

// A lent data control writes its own pending input into its bound field. A date is written only
// when modified, and an unreadable date is stored as null. The modified flag is cleared only when
// the model accepts the value, so a refused date is tried again at the next commit.
void TlfcwwDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    if (editor == AttachedControl(index)) {
        if (auto* data = dynamic_cast<TlfcDataControl*>(editor)) data->CommitPending();
        return;
    }
    if (auto* picker = qobject_cast<TlfcwwDBDateTimePicker*>(editor)) {
        if (!picker->isModified()) return;
        picker->CommitPending();
        const QDate date = picker->Date();
        if (model->setData(index, date.isValid() ? QVariant(date) : QVariant())) picker->setModified(false);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // The line edit's modified flag is cleared whether or not the value is taken. On refusal
        // the text first reverts to the stored value, so nothing stale is written later.
        if (!edit->isModified()) return;
        // a value the cell does not take (a number out of its range, say) gives way to the stored one
        if (!model->setData(index, edit->text())) edit->setText(index.data(Qt::DisplayRole).toString());
        edit->setModified(false);
    }
}

void TlfcwwDBGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
    // The editor covers the cell except for the right and bottom line pixels that paint draws.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

// Toggles boolean cells, which the model flags as user-checkable. A left-button release inside the
// cell, or Space or Select, flips Checked to Unchecked and back through setData with
// CheckStateRole. A double click is swallowed so it does not start editing. Other events are
// passed on to the view by returning false.
bool TlfcwwDBGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    const Qt::CheckState next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // If the model refuses the change (for example, the cursor cannot reach the row), false is
    // returned and the event is not consumed.
    return model->setData(index, next, Qt::CheckStateRole);
}
