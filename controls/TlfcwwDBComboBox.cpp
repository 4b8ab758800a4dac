/*
 * Fills a combo box from "text<tab>value" strings. items_ keeps the strings as given, and each
 * item shows the text part and carries the value part as its data. Fill rebuilds the items with
 * signals blocked, sorted by text when asked, then selects the field's item again and emits
 * ItemsChanged. FieldChanged finds the item whose data equals the field's text, and Picked writes
 * the picked item's data, showing the stored item again when the write is refused. The popup, the
 * key handling and the disabled painting take their colours from the control's colour set.
 */
#include "controls/TlfcwwDBComboBox.h"

#include "controls/lfcControls.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Everything before the first tab, or the whole string when it has none: "Red\tR" gives "Red".
QString textPart(const QString& item) {
    const qsizetype tab = item.indexOf('\t');
    return tab < 0 ? item : item.left(tab);
}
// Everything after the first tab: "Red\tR" gives "R" and "a\tb\tc" gives "b\tc". Without a tab the
// text also serves as the value.
QString valuePart(const QString& item) {
    const qsizetype tab = item.indexOf('\t');
    return tab < 0 ? item : item.mid(tab + 1);
}
} // namespace

TlfcwwDBComboBox::TlfcwwDBComboBox(QWidget* parent) : TlfcComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, &TlfcwwDBComboBox::Picked);
}

void TlfcwwDBComboBox::SetItems(const QStringList& items) {
    items_ = items;
    Fill();
}

void TlfcwwDBComboBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    Fill();
}

void TlfcwwDBComboBox::Fill() {
    QStringList items = items_;
    if (sorted_)
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(textPart(a), textPart(b)) < 0;
        });
    {
        const QSignalBlocker quiet(this); // no index signals while the list is rebuilt
        clear();
        for (const QString& item : items)
            addItem(textPart(item), valuePart(item));
        // Runs inside the blocker, so selecting the field's item in the new list emits no index
        // signals.
        FieldChanged();
    }
    emit ItemsChanged(); // grids showing this list's texts follow
}

QString TlfcwwDBComboBox::ValueOf(int index) const {
    // Any index outside the list, -1 included, gives an empty string.
    return index >= 0 && index < count() ? itemData(index).toString() : QString();
}

int TlfcwwDBComboBox::IndexOfValue(const QString& value) const {
    // An empty value never matches, so an empty field shows no item even when some item such as
    // "None\t" stores an empty value.
    if (value.isEmpty()) return -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == value) return i;
    return -1;
}

QString TlfcwwDBComboBox::TextOfValue(const QString& value) const {
    const int index = IndexOfValue(value);
    // A value that no item stores is shown as it is, so a grid can still display it.
    return index >= 0 ? itemText(index) : value;
}

void TlfcwwDBComboBox::FieldChanged() {
    if (!Bound()) return;
    // The field is compared as text with each item's data. When nothing matches the index is -1,
    // which clears the shown item.
    const int index = IndexOfValue(db::Record::toText(FieldValue()));
    if (index != currentIndex()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    // Repaints even when the index did not change, because the disabled look paints currentText
    // itself.
    update();
}

void TlfcwwDBComboBox::Picked(int index) {
    if (!Bound()) return;
    // When the field cannot be modified, the stored item comes back in place of the user's pick.
    if (!CanModify()) {
        FieldChanged();
        return;
    }
    const QString value = ValueOf(index);
    // Picking the item that is already stored writes nothing. An index of -1 always goes on to
    // write.
    if (index >= 0 && value == db::Record::toText(FieldValue())) return;
    // An empty value is written as a null QVariant. When the write is refused, the stored item is
    // shown again.
    if (!WriteField(value.isEmpty() ? QVariant() : QVariant(value))) FieldChanged();
}

void TlfcwwDBComboBox::showPopup() {
    QPalette palette = view()->palette();
    // The list's background and marking colours come from the colour set, and each text colour is
    // the ContrastText of its background.
    const QColor base = ToQColor(Colors().ColorSelected), mark = ToQColor(Colors().ColorHighlight);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Text, ContrastText(base));
    palette.setColor(QPalette::Highlight, mark);
    palette.setColor(QPalette::HighlightedText, ContrastText(mark));
    view()->setPalette(palette);
    TlfcComboBox::showPopup();
}

void TlfcwwDBComboBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Counts as typing only when the key gives a printable character and neither Ctrl nor Alt is
    // held.
    const bool typing = !text.isEmpty() && text[0].isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A bound control that cannot modify its field swallows typed keys and Up/Down, so they cannot
    // change the shown item. Every other key still passes through.
    if (Bound() && !CanModify() && (typing || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        event->accept();
        return;
    }
    // Typed text opens the list and hands the search to the view's keyboardSearch in place of
    // QComboBox's own key handling. An empty list leaves the key to the base class.
    if (typing && count() > 0) {
        event->accept();
        if (!view()->isVisible()) showPopup();
        view()->keyboardSearch(text);
        return;
    }
    TlfcComboBox::keyPressEvent(event);
}

void TlfcwwDBComboBox::paintEvent(QPaintEvent* event) {
    if (isEnabled()) {
        TlfcComboBox::paintEvent(event);
        return;
    }
    // Disabled, the control paints itself rather than using the style's disabled look.
    QPainter canvas(this);
    const QColor back = ToQColor(Colors().ColorBackground), text = ToQColor(Colors().ColorBorder);
    canvas.fillRect(rect(), back);
    const int side = 7;
    // A 7-pixel arrow sits 6 pixels in from the right edge and is centred vertically: at a height
    // of 21 it starts at y = (21 - 7) / 2 = 7.
    DrawArrow(canvas, width() - 6 - side, (height() - side) / 2, false, Colors(), TlfcArrows::aBottom, side);
    canvas.setPen(text);
    // The text area keeps 3 pixels on the left and side + 10 = 17 pixels on the right clear for
    // the arrow, and longer text is elided.
    const QRect area = GetWindowInnerArea(this).adjusted(3, 0, -(side + 10), 0);
    canvas.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fontMetrics().elidedText(currentText(), Qt::ElideRight, area.width()));
}
