#pragma once
#include "controls/TlfcComboBox.h"
#include "controls/TlfcDataControl.h"

#include <QStringList>

// A drop-down list bound to a field. Each item is "text<tab>value": the list shows the text and the field
// stores the value (an item without a tab stores its text). It shows the item whose value the field holds
// and stores the item the user picks. Typing opens the list and moves to the first item that begins with
// the typed text. Items may be sorted by their text. Disabled, it shows its text in ColorBorder on
// ColorBackground.
class TlfcwwDBComboBox : public TlfcComboBox, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint,Items")
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)

public:
    explicit TlfcwwDBComboBox(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    // The value an item stores, and the item that stores a value (-1 when none does).
    QString ValueOf(int index) const;
    int IndexOfValue(const QString& value) const;
    // The shown text of a stored value (the value itself when no item stores it).
    QString TextOfValue(const QString& value) const;

    // The list opens in the colours of the control's other lists: ColorSelected with ColorHighlight marking.
    void showPopup() override;

signals:
    void ItemsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void FieldChanged() override;

private:
    void Fill();
    void Picked(int index);

    QStringList items_;
    bool sorted_ = false;
};
