/*
 * A timer-driven sliding panel. The mouse entering starts Opening and leaving starts Closing, and
 * each tick grows or shrinks the extent by step_ until it settles at size_ or fixSize_ and the
 * timer stops. Setting the size or the fixed size resizes the panel at once only in the matching
 * resting state (Open or Closed). Start always restarts the timer, so a change of mind mid-slide
 * simply reverses from the current extent.
 */
#include "controls/TlfcSecretPanel.h"

#include <algorithm>

TlfcSecretPanel::TlfcSecretPanel(QWidget* parent) : TlfcPanel(parent) {
    timer_.setInterval(speed_);
    connect(&timer_, &QTimer::timeout, this, &TlfcSecretPanel::Tick);
    // The panel starts size_ pixels wide, so the Closing run below rolls it up tick by tick from
    // full size.
    resize(size_, height());
    Start(Closing);
}

void TlfcSecretPanel::SetSize(int size) {
    size_ = size;
    if (state_ == Open) SetExtent(size_);
}

void TlfcSecretPanel::SetFixSize(int fixSize) {
    fixSize_ = fixSize;
    if (state_ == Closed) SetExtent(fixSize_);
}

void TlfcSecretPanel::SetDirection(TlfcDirection direction) {
    direction_ = direction;
    // Re-applies both extents so that whichever state the panel rests in takes effect along the
    // new axis.
    SetSize(size_);
    SetFixSize(fixSize_);
}

int TlfcSecretPanel::Extent() const {
    return Horizontal() ? width() : height();
}

void TlfcSecretPanel::SetExtent(int extent) {
    if (Horizontal())
        resize(std::max(0, extent), height());
    else
        resize(width(), std::max(0, extent));
}

void TlfcSecretPanel::Settle(int extent, State state) {
    SetExtent(extent);
    state_ = state;
    timer_.stop();
}

void TlfcSecretPanel::Start(State state) {
    timer_.stop();
    state_ = state;
    timer_.start();
}

void TlfcSecretPanel::Tick() {
    const int e = Extent(), k = step_;
    // The edge that moves: dLeft and dTop shift the panel as they grow, the others only resize it.
    const QPoint shift = direction_ == TlfcDirection::dLeft  ? QPoint(k, 0)
                         : direction_ == TlfcDirection::dTop ? QPoint(0, k)
                                                             : QPoint(0, 0);
    if (state_ == Opening) {
        // The vertical menus stop exactly at the limit, the horizontal ones one step later.
        const bool grows = Horizontal() ? e <= size_ : e + k <= size_;
        // On the horizontal branch, with size_ 200 and step 10, a width of 200 still grows to 210,
        // and the next tick settles back at 200. The vertical test would settle at 200 straight
        // away.
        if (!grows) return Settle(size_, Open);
        // For dLeft and dTop the panel moves back by one step as it grows, so its right or bottom
        // edge stays in place.
        move(pos() - shift);
        SetExtent(e + k);
    } else if (state_ == Closing) {
        const bool shrinks = Horizontal() ? e >= fixSize_ : e - k >= fixSize_;
        // The same asymmetry as for opening: a horizontal panel shrinks one step below fixSize_
        // before it snaps back to it.
        if (!shrinks) return Settle(fixSize_, Closed);
        move(pos() + shift);
        SetExtent(e - k);
    }
}

void TlfcSecretPanel::enterEvent(QEnterEvent* event) {
    TlfcPanel::enterEvent(event);
    Start(Opening);
}

void TlfcSecretPanel::leaveEvent(QEvent* event) {
    TlfcPanel::leaveEvent(event);
    Start(Closing);
}
