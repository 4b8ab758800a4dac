#pragma once
#include <QAbstractButton>
#include <QPixmap>

// A flat 18 x 18 button of a caption bar: a symbol (X, a window for maximise or two for restore, _, ?) in
// its own colour on the bar's background, or a glyph for the about button.
class TlfcCaptionButton : public QAbstractButton {
    Q_OBJECT

public:
    enum Symbol { Close, Maximize, Minimize, Help, About };

    TlfcCaptionButton(Symbol symbol, QWidget* parent);

    Symbol Kind() const { return symbol_; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    void SetGlyph(const QPixmap& glyph);
    // The maximise button shows the restore symbol while its screen is maximised.
    void SetRestore(bool restore);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol symbol_;
    QColor color_;
    QPixmap glyph_;
    bool restore_ = false;
};
