#pragma once
#include "controls/TlfcComponent.h"

#include <QWidget>

// A segmented progress bar: a 2-pixel border in ColorBorder and square segments in ColorFocused, their
// side the height less 6 with 2-pixel gaps, as many as the position covers.
class TlfcProgressBar : public QWidget, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("TextSlots", "Hint")

public:
    explicit TlfcProgressBar(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);

    // How many segments the bar shows at its size and position.
    int SegmentCount() const;

    QSize sizeHint() const override { return QSize(200, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void ColorChanged(int index) override;

private:
    void Store(int& field, int value);

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
