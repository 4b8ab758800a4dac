#pragma once
#include "controls/TlfcPanel.h"

#include <QTimer>

enum class TlfcDirection { dLeft, dTop, dRight, dBottom };

// A sliding menu: a panel that rolls up to a strip of FixSize pixels and unrolls to Size pixels while the
// mouse is over it, Step pixels per tick of its timer. Direction names the edge that moves; the extent is
// the width for dLeft and dRight, the height for dTop and dBottom. A new panel starts rolling up at once.
class TlfcSecretPanel : public TlfcPanel {
    Q_OBJECT

public:
    enum State { Open = 0, Opening = 1, Closed = 2, Closing = 3 };

    explicit TlfcSecretPanel(QWidget* parent = nullptr);

    int Size() const { return size_; }
    void SetSize(int size);
    int FixSize() const { return fixSize_; }
    void SetFixSize(int fixSize);
    // Stored only: the timer keeps the interval it was created with.
    int Speed() const { return speed_; }
    void SetSpeed(int speed) { speed_ = speed; }
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    TlfcDirection Direction() const { return direction_; }
    void SetDirection(TlfcDirection direction);

    State CurrentState() const { return state_; }
    bool IsAnimating() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }
    int Extent() const;

    // One step of the animation (the timer's handler).
    void Tick();
    // Opening on the mouse's arrival, closing on its leaving.
    void Start(State state);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Horizontal() const {
        return direction_ == TlfcDirection::dLeft || direction_ == TlfcDirection::dRight;
    }
    // Sets the extent keeping the fixed edge; moving the far edge is the caller's business.
    void SetExtent(int extent);
    void Settle(int extent, State state);

    int size_ = 200;
    int fixSize_ = 20;
    int speed_ = 25;
    int step_ = 10;
    TlfcDirection direction_ = TlfcDirection::dRight;
    State state_ = Closing;
    QTimer timer_;
};
