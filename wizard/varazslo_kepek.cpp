/*
 * Draws each page picture onto a white 50 x 50 pixmap with antialiasing and a navy outline pen. A
 * first switch draws the picture's subject, and a second adds the yellow badge: a question mark
 * for the four question pictures and a tick for the company choice. Each helper sets its own
 * brushes and saves and restores the painter around every pen change, so the shared outline pen
 * carries over to the shapes drawn later.
 */
#include "wizard/varazslo_kepek.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kNavy(0, 0, 128);
const QColor kLightBlue(166, 202, 240);
const QColor kYellow(255, 204, 0);

void building(QPainter& p) {
    p.setBrush(kLightBlue);
    // Coordinates are pixels in the 50 x 50 box: a tall block with a lower annex to its right.
    p.drawRect(8, 14, 22, 30);
    p.drawRect(30, 24, 12, 20);
    p.setBrush(kNavy);
    // Windows are laid out 4 rows by 2 columns, 10 pixels apart across and 6 down, so the last one
    // starts at (22, 36).
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(12 + col * 10, 18 + row * 6, 4, 3);
    p.drawRect(33, 28, 5, 3);
    p.drawRect(33, 34, 5, 3);
}

void car(QPainter& p) {
    QPainterPath body;
    // The body outline runs from the rear bottom over the roof to the front bottom. The wheels are
    // drawn afterwards, over its lower edge.
    body.moveTo(4, 34);
    body.lineTo(4, 26);
    body.lineTo(12, 25);
    body.lineTo(18, 16);
    body.lineTo(34, 16);
    body.lineTo(41, 25);
    body.lineTo(46, 27);
    body.lineTo(46, 34);
    body.closeSubpath();
    p.setBrush(kLightBlue);
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(20, 19, 6, 6);
    p.drawRect(28, 19, 6, 6);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(14, 35), 5, 5);
    p.drawEllipse(QPointF(37, 35), 5, 5);
}

void person(QPainter& p) {
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(25, 15), 8, 8);
    QPainterPath torso;
    torso.moveTo(9, 46);
    // A single curve runs from one shoulder to the other, and closing the path adds the straight
    // base at y 46.
    torso.cubicTo(9, 28, 41, 28, 41, 46);
    torso.closeSubpath();
    p.drawPath(torso);
}

void pin(QPainter& p) {
    QPainterPath drop;
    drop.moveTo(25, 46);
    drop.cubicTo(12, 30, 11, 24, 11, 19);
    // The top of the drop is the upper half of a circle centred at (25, 19) with radius 14, swept
    // from its left side over to its right.
    drop.arcTo(11, 5, 28, 28, 180, -180);
    drop.cubicTo(39, 24, 38, 30, 25, 46);
    p.setBrush(kLightBlue);
    p.drawPath(drop);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(25, 19), 5, 5);
}

void wand(QPainter& p) {
    p.save();
    p.setPen(QPen(kNavy, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(10, 42, 30, 22);
    p.restore();
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between radius 12 for the tips and 5 for the notches, 36 degrees
        // apart and starting straight up from (34, 16). The sine is subtracted because screen y
        // grows downward.
        const double r = i % 2 ? 5 : 12;
        const double a = M_PI / 2 + i * M_PI / 5;
        const QPointF pt(34 + r * std::cos(a), 16 - r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(kYellow);
    p.drawPath(star);
}

// A badge at the lower right: a question mark or a tick.
void badge(QPainter& p, bool question) {
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(39, 39), 10, 10);
    if (question) {
        QFont f = p.font();
        f.setFamily(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(15);
        p.setFont(f);
        // The 20 x 20 text box at (29, 29) is centred on the badge circle at (39, 39).
        p.drawText(QRectF(29, 29, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    } else {
        p.save();
        p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(34, 39), QPointF(38, 43), QPointF(45, 34)}));
        p.restore();
    }
}
} // namespace

QPixmap VarazsloKepe(VarazsloKep kep) {
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 1.5));
    switch (kep) {
    case VarazsloKep::Udvozles:
        wand(p);
        break;
    case VarazsloKep::Ceg:
    case VarazsloKep::CegKerdes:
    case VarazsloKep::CegValasztas:
        building(p);
        break;
    case VarazsloKep::Jarmu:
    case VarazsloKep::JarmuKerdes:
        car(p);
        break;
    case VarazsloKep::Sofor:
    case VarazsloKep::SoforKerdes:
        person(p);
        break;
    case VarazsloKep::Uticel:
    case VarazsloKep::UticelKerdes:
        pin(p);
        break;
    }
    switch (kep) {
    case VarazsloKep::CegKerdes:
    case VarazsloKep::JarmuKerdes:
    case VarazsloKep::SoforKerdes:
    case VarazsloKep::UticelKerdes:
        badge(p, true);
        break;
    case VarazsloKep::CegValasztas:
        badge(p, false);
        break;
    default:
        break;
    }
    return pixmap;
}
