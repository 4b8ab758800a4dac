#pragma once
#include <QStyledItemDelegate>

class TlfcwwDBGrid;

// Paints and edits the cells of the data grid. A cell is filled by the grid's state (see
// TlfcwwDBGrid::CellFill), the current row or cell in ColorHighlight, text in a colour that reads on the
// fill; the grid's cell-colour hook may change font, text and background. Boolean fields are check boxes,
// toggled by a click or Space. A column with a control attached (TlfcwwDBGrid::SetColumnControl) is
// edited by that data-aware control, bound to the column's field while it is shown in the cell; other
// columns get a plain line edit (digits only for numbers) or, for dates, an unbound date picker.
class TlfcwwDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TlfcwwDBGridDelegate(TlfcwwDBGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QWidget* AttachedControl(const QModelIndex& index) const;

    TlfcwwDBGrid* grid_;
};
