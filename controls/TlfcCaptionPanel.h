#pragma once
#include <QPoint>
#include <QWidget>
#include <array>

class TlfcCaptionButton;
class TlfcFormPanel;

// The caption bar of a frame: 20 pixels high, filled with ColorCaption above a 2-pixel line in ColorBorder,
// the frame's caption centred, and the caption buttons (about at the left; help, minimise, maximise and close
// from the right end) shown as the frame's Buttons say. Dragging it moves the screen unless maximised;
// a double click maximises or restores it where the frame allows.
class TlfcCaptionPanel : public QWidget {
    Q_OBJECT

public:
    explicit TlfcCaptionPanel(TlfcFormPanel* frame);

    // Shows the buttons the frame asks for, in the colours of its activation state.
    void UpdateButtons();
    QColor TextColor() const;
    bool IsDragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TlfcFormPanel* frame_;
    std::array<TlfcCaptionButton*, 5> buttons_; // close, maximise, minimise, help, about
    bool dragging_ = false;
    QPoint dragFrom_;
};
