/*
 * Draws the grid's two headers flat in the grid's colours. The horizontal header shows the model's
 * column titles, bold, centred and elided. The vertical header marks only the model's current row,
 * choosing the mark from the table's state. paintEvent fills the whole viewport first, so the area
 * past the last section gets the background too.
 */
#include "controls/TlfcwwDBGridHeader.h"

#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "engine/db/Table.h"

#include <QPainter>

TlfcwwDBGridHeader::TlfcwwDBGridHeader(Qt::Orientation orientation, TlfcwwDBGrid* grid)
    : QHeaderView(orientation, grid), grid_(grid) {
    // Sections are neither highlighted nor clickable, so the header does not react when the
    // current cell or a title click changes.
    setHighlightSections(false);
    setSectionsClickable(false);
}

QSize TlfcwwDBGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Vertical) {
        size.setWidth(14);
    } else {
        QFont bold = font();
        bold.setBold(true);
        // The title row is the bold font's line height plus 6 pixels: a 13-pixel bold line gives a
        // 19-pixel row.
        size.setHeight(QFontMetrics(bold).height() + 6);
    }
    return size;
}

int TlfcwwDBGridHeader::TitleWidth(const QFont& font, const QString& title) {
    QFont bold = font;
    bold.setBold(true);
    // 5 is the 2-pixel left margin plus the 3-pixel right margin taken off the title area in
    // paintSection.
    return QFontMetrics(bold).horizontalAdvance(title) + 5; // the margins of paintSection
}

void TlfcwwDBGridHeader::paintEvent(QPaintEvent* event) {
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), ToQColor(grid_->Colors().ColorBackground));
    canvas.end();
    QHeaderView::paintEvent(event);
}

void TlfcwwDBGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const TlfcColors& colors = grid_->Colors();
    const QColor back = ToQColor(colors.ColorBackground), line = ToQColor(colors.ColorBorder);
    painter->save();
    painter->fillRect(rect, back);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), line);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, line);
    if (orientation() == Qt::Horizontal) {
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(line);
        const QRect area = rect.adjusted(2, 0, -3, -1);
        const QString title =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        painter->drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                          QFontMetrics(bold).elidedText(title, Qt::ElideRight, area.width()));
    } else if (const TlfcwwDBGridModel* rows = grid_->Model(); rows && logicalIndex == rows->CurrentRow()) {
        const db::Table* table = rows->Table();
        const db::State state = table ? table->state() : db::State::Inactive;
        const int side = std::min(7, rect.height() - 4);
        if (state == db::State::Browse) {
            TlfcColors arrow = colors;
            arrow.ColorArrow = colors.ColorBorder;
            DrawArrow(*painter, rect.left() + (rect.width() - side) / 2,
                      rect.top() + (rect.height() - side) / 2, true, arrow, TlfcArrows::aRight, side);
        } else {
            QFont bold = font();
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(line);
            painter->drawText(rect.adjusted(0, 0, -1, -1), Qt::AlignCenter,
                              state == db::State::Insert ? QStringLiteral("*") : QStringLiteral("I"));
        }
    }
    painter->restore();
}
