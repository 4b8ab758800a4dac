#pragma once
#include <QHeaderView>

class TlfcwwDBGrid;

// The fixed parts of the data grid, drawn flat: the title row (bold, centred titles in ColorBorder on
// ColorBackground) and the row indicator column, which marks the cursor's current row with an arrow, a
// row being edited with "I" and a row being inserted with "*". Both have lines in ColorBorder.
class TlfcwwDBGridHeader : public QHeaderView {
    Q_OBJECT

public:
    TlfcwwDBGridHeader(Qt::Orientation orientation, TlfcwwDBGrid* grid);

    // The title row is as high as a bold title needs; the indicator column 14 pixels wide.
    QSize sizeHint() const override;
    // The width a title section needs to show the title whole in the font.
    static int TitleWidth(const QFont& font, const QString& title);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    TlfcwwDBGrid* grid_;
};
