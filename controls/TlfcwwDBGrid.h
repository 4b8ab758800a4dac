#pragma once
#include "controls/TlfcComponent.h"
#include "controls/TlfcInputLook.h"
#include "engine/db/Record.h"

#include <QHash>
#include <QPointer>
#include <QTableView>
#include <functional>

class TlfcwwDBGridModel;

namespace db {
class DataSource;
}

// The data grid: a table view over a cursor (TlfcwwDBGridModel) with the column list "field<tab>width in
// characters<tab>title<tab>flag" (Selected; a column is made wide enough for its title), a title row and a row indicator. Moving in the grid moves the
// cursor and moving the cursor moves the grid. A read-only grid is never edited in place and Tab leaves it;
// an editable one is edited cell by cell (check boxes for boolean fields, a data-aware control attached to
// a column, else a plain edit), Tab moves from cell to cell within the row and leaves the grid after the
// last column, Escape drops the row's changes, and leaving the grid drops a new row that was not changed.
// The grid itself neither inserts nor deletes rows (Insert and Delete do nothing).
// Look: fill ColorSelected with the focus (every second row ColorFocused), ColorFocused under the mouse,
// else ColorBackground; data lines in ColorBackground; the current row or cell in ColorHighlight while
// focused (or always, with AlwaysShowSelection); titles bold and centred in ColorBorder on
// ColorBackground. A hook may change each cell's font and colours (the register's red non-working days).
class TlfcwwDBGrid : public QTableView, public TlfcComponent {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorSelected READ ColorSelected WRITE SetColorSelected)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QStringList Selected READ Selected WRITE SetSelected)

public:
    // field, the row's values, whether the cell is highlighted; font, text and background may be changed.
    using CalcCellColors = std::function<void(const QString& field, const db::Record& record, bool highlight,
                                              QFont& font, QColor& text, QColor& background)>;

    explicit TlfcwwDBGrid(QWidget* parent = nullptr);
    ~TlfcwwDBGrid() override;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const;
    TlfcwwDBGridModel* Model() const { return model_; }

    QStringList Selected() const;
    void SetSelected(const QStringList& columns);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool ShowTitles() const;
    void SetShowTitles(bool show);
    bool ShowIndicator() const;
    void SetShowIndicator(bool show);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool rowSelect);
    bool AlwaysShowSelection() const { return alwaysShowSelection_; }
    void SetAlwaysShowSelection(bool always);

    // The control that edits the field's cells (a data-aware control; the grid keeps it hidden and binds it
    // to the cell's field while it edits). A TlfcwwDBComboBox also makes the column show its items' texts.
    void SetColumnControl(const QString& field, QWidget* control);
    QWidget* ColumnControl(const QString& field) const;

    // The field of the current column; setting it moves the current cell to that field's column.
    QString SelectedField() const;
    void SetSelectedField(const QString& field);

    void SetCalcCellColors(CalcCellColors hook);
    const CalcCellColors& CalcCellColorsHook() const { return calcCellColors_; }

    // Starts editing the current row (a cell editor calls this at the first keystroke).
    void StartEdit();
    // Writes what the open cell editor holds into the row, leaving the editor open; nothing when none is
    // open. Runs by itself before the row is stored, however it is stored (Save, a key, leaving the row).
    void CommitEditor();

    // The look of the moment.
    bool FocusInside() const;
    bool Hovered() const { return look_.Hovered(); }
    QColor CellFill(int row) const;
    QColor LineColor() const;
    int RowHeight() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void ColorChanged(int index) override;

private:
    void SyncToCursor();
    void ApplySizes();
    int ColumnWidth(int column) const;
    void WidenToTitles(int first, int last);
    void ApplyDisplayMaps();
    void ApplyFill();
    void FocusMoved(QWidget* old, QWidget* now);
    int NextColumn(int column, int step) const;
    void Repaint();

    TlfcwwDBGridModel* model_;
    TlfcInputLook look_{this};
    bool readOnly_ = false;
    bool rowSelect_ = false;
    bool alwaysShowSelection_ = false;
    bool syncing_ = false;
    bool focusInside_ = false;
    QHash<QString, QPointer<QWidget>> controls_; // by lower-case field name
    CalcCellColors calcCellColors_;
};
