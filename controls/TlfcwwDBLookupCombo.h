#pragma once
#include "controls/TlfcDataControl.h"
#include "controls/TlfcDropDownEdit.h"

#include <QStringList>

class QAbstractItemModel;
class QStandardItemModel;
class QTableView;
class TlfcwwDBGridModel;

namespace db {
class Query;
class Table;
} // namespace db

// An edit bound to a field with a multi-column drop-down list of another cursor or query, from which it
// stores one column (LookupField). Typing opens the list and shows the first item whose value begins with
// the typed text, the rest of it selected; Up and Down walk the list, Enter, Tab or a click takes an item and
// Esc brings back the value the list opened on (the drop-down key rule, TlfcDropDownKeys.h). With
// FreeText off only values of the list are taken: a keystroke that matches no item is refused and a text
// that is no item returns to the stored value; with it on, any typed text is stored. The value is stored
// when it is taken from the list, when Enter is pressed and when the focus leaves; typing into a stored
// row starts editing it at once. There is no key that clears the value. The list reads a cursor through a
// data source of its own and never moves it; a query is read each time the list opens.
class TlfcwwDBLookupCombo : public TlfcDropDownEdit, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")

public:
    explicit TlfcwwDBLookupCombo(QWidget* parent = nullptr);
    ~TlfcwwDBLookupCombo() override;

    void SetLookupTable(db::Table* table);
    db::Table* LookupTable() const { return lookupTable_; }
    void SetLookupQuery(db::Query* query);
    db::Query* LookupQuery() const { return lookupQuery_; }
    // The list's columns, "field<tab>width in characters" each.
    void SetLookupColumns(const QStringList& columns);
    QStringList LookupColumns() const { return columns_; }
    // The column the control shows and stores.
    void SetLookupField(const QString& field);
    const QString& LookupField() const { return lookupField_; }
    bool FreeText() const { return freeText_; }
    void SetFreeText(bool freeText) { freeText_ = freeText; }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int rows) { dropDownCount_ = std::max(1, rows); }

    // The list: its rows, the stored value of a row, the first row whose value begins with the text and
    // the row whose value is the text (both ignoring case; -1 when none), the row marked in it.
    QAbstractItemModel* ListModel();
    int ListRowCount();
    QString ListValue(int row);
    int FindPrefix(const QString& text);
    int FindValue(const QString& text);
    int ListCurrentRow() const;

    void CommitPending() override;

    // Takes the row whose value is exactly the text, as a pick from the list would; false when there is
    // none (or the field cannot be written).
    bool ChooseValue(const QString& value);
    // Opens the list on the rows whose value is exactly one of the texts (in the list's order), the first
    // one marked; typing or closing the list brings back the whole list. The number of rows offered; the
    // list stays closed when there are none.
    int OfferChoices(const QStringList& values);
    // The texts that are values of the list, in the list's order, each once (an exact match, as a look-up
    // by name).
    QStringList ListedValues(const QStringList& values);

signals:
    // The user took a value: from the list, or by typing it and leaving or pressing Enter.
    void Chosen(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool PreparePopup() override;
    void PopupShown() override;
    void PopupHidden() override;
    bool PopupKey(QKeyEvent* event) override;
    void PopupTake() override;
    void PopupRestore(const QString& before) override;
    bool CanDropDown() const override;
    void FieldChanged() override;

private:
    void BuildList();
    void ReadQuery();
    int ValueColumn();
    void MarkRow(int row);
    bool Type(const QString& text, bool complete);
    void Take(int row);
    void Commit();
    void EndOffer();
    QList<int> RowsOf(const QStringList& values);

    db::Table* lookupTable_ = nullptr;
    db::Query* lookupQuery_ = nullptr;
    QStringList columns_;
    QString lookupField_;
    bool freeText_ = false;
    int dropDownCount_ = 8;
    bool pending_ = false;
    bool queryRead_ = false;
    TlfcwwDBGridModel* tableRows_ = nullptr;
    QStandardItemModel* queryRows_ = nullptr;
    QStandardItemModel* offeredRows_ = nullptr; // the rows of OfferChoices while its list is open
    bool offering_ = false;
    QTableView* list_ = nullptr;
};
