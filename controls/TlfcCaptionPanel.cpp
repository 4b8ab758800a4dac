/*
 * Builds and drives the caption bar of a TlfcFormPanel. The constructor creates one caption button
 * per kButtons entry, in table order, and wires close, maximise and minimise to the frame's slots,
 * and help and about to the frame's OnHelp and OnAbout signals, which carry the clicked button.
 * UpdateButtons reads the frame's Buttons flags, activation state, screen and glyph. paintEvent
 * draws the bar from the frame's colours and caption, and the mouse handlers move the frame's
 * screen by dragging.
 */
#include "controls/TlfcCaptionPanel.h"

#include "controls/TlfcCaptionButton.h"
#include "controls/TlfcFormPanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct ButtonSpec {
    TlfcCaptionButton::Symbol symbol;
    const char* name;
    TlfcCaptionButtonKind kind;
    // These index the colour record. Close uses 10 and 11 (ColorCaptionCloseActivate and
    // ColorCaptionCloseDeactivate); about uses 0 for both.
    int active, inactive; // colour indexes
};

// In creation order; the first four stand 18, 36, 54 and 72 pixels from the right end.
constexpr ButtonSpec kButtons[] = {
    {TlfcCaptionButton::Close, "close", TlfcCaptionButtonKind::cbClose, 10, 11},
    {TlfcCaptionButton::Maximize, "maximize", TlfcCaptionButtonKind::cbMaximize, 16, 17},
    {TlfcCaptionButton::Minimize, "minimize", TlfcCaptionButtonKind::cbMinimize, 14, 15},
    {TlfcCaptionButton::Help, "help", TlfcCaptionButtonKind::cbHelp, 12, 13},
    {TlfcCaptionButton::About, "about", TlfcCaptionButtonKind::cbAbout, 0, 0},
};

} // namespace

TlfcCaptionPanel::TlfcCaptionPanel(TlfcFormPanel* frame) : QWidget(frame), frame_(frame) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // buttons_ has five slots and kButtons five entries, and the same index walks both, so their
    // order must stay in step.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new TlfcCaptionButton(kButtons[i].symbol, this);
        buttons_[i]->setObjectName(QString::fromLatin1(kButtons[i].name));
    }
    // The indexes here follow the kButtons order: 0 close, 1 maximise, 2 minimise, 3 help, 4
    // about.
    connect(buttons_[0], &QAbstractButton::clicked, frame, &TlfcFormPanel::CloseScreen);
    connect(buttons_[1], &QAbstractButton::clicked, frame, &TlfcFormPanel::ToggleMaximized);
    connect(buttons_[2], &QAbstractButton::clicked, frame, &TlfcFormPanel::MinimizeApplication);
    // frame is the context object, so the connection ends when the frame is destroyed.
    connect(buttons_[3], &QAbstractButton::clicked, frame, [this] { emit frame_->OnHelp(buttons_[3]); });
    connect(buttons_[4], &QAbstractButton::clicked, frame, [this] { emit frame_->OnAbout(buttons_[4]); });
}

QColor TlfcCaptionPanel::TextColor() const {
    const TlfcColors& colors = frame_->Colors();
    return ToQColor(frame_->IsActive() ? colors.ColorCaptionActivate : colors.ColorCaptionDeactivate);
}

void TlfcCaptionPanel::UpdateButtons() {
    const TlfcColors& colors = frame_->Colors();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        buttons_[i]->setVisible(frame_->Buttons().testFlag(spec.kind));
        buttons_[i]->SetColor(ToQColor(colors.colorAt(frame_->IsActive() ? spec.active : spec.inactive)));
    }
    // This reflects the maximised state as it is at this call.
    buttons_[1]->SetRestore(frame_->Screen()->isMaximized());
    buttons_[4]->SetGlyph(frame_->Glyph());
    update();
}

void TlfcCaptionPanel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const TlfcColors& colors = frame_->Colors();
    // The last 2 rows are the border line; at 20 pixels high the caption fills rows 0 to 17 and
    // the border rows 18 and 19.
    canvas.fillRect(0, 0, width(), height() - 2, ToQColor(colors.ColorCaption));
    canvas.fillRect(0, height() - 2, width(), 2, ToQColor(colors.ColorBorder));
    canvas.setPen(TextColor());
    canvas.setFont(frame_->font());
    canvas.drawText(QRect(0, 0, width(), height() - 2), Qt::AlignCenter | Qt::TextSingleLine,
                    frame_->Caption());
}

void TlfcCaptionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (size_t i = 0; i < 4; ++i)
        buttons_[i]->move(width() - 18 * int(i + 1), 0);
    buttons_[4]->move(0, 0);
}

void TlfcCaptionPanel::mousePressEvent(QMouseEvent* event) {
    dragging_ = true;
    // Global coordinates are used because the panel moves with the screen, so local positions
    // would shift under the cursor.
    dragFrom_ = event->globalPosition().toPoint();
}

void TlfcCaptionPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    QWidget* screen = frame_->Screen();
    const QPoint at = event->globalPosition().toPoint();
    // dragFrom_ follows the cursor even while the move is skipped, so a drag that outlasts
    // maximising resumes without a jump.
    if (!screen->isMaximized()) screen->move(screen->pos() + at - dragFrom_);
    dragFrom_ = at;
}

void TlfcCaptionPanel::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void TlfcCaptionPanel::mouseDoubleClickEvent(QMouseEvent*) {
    // Whether the double click has any effect is left to ToggleMaximized.
    frame_->ToggleMaximized();
}
