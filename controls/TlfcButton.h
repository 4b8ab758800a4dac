#pragma once
#include "controls/TlfcComponent.h"
#include "controls/lfcControls.h"

#include <QPixmap>
#include <QWidget>

class QKeyEvent;

// Modal results a button hands to its dialog (QDialog::done).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// The painted push button. Its caption marks an accelerator letter with "&" and, left- or right-aligned,
// splits at the first "[" so a shortcut shows at the other edge. It draws an arrow or a glyph beside the
// caption. Enter presses the window's active default button (the focused button, else the Default ones),
// Escape a Cancel button, the accelerator letter its button. Buttons of one GroupIndex stay down one at a
// time; a ModalResult closes the dialog instead of emitting OnClick.
class TlfcButton : public QWidget, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(quint32 ColorArrow READ ColorArrow WRITE SetColorArrow)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TlfcButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Borders() const { return borders_; }
    void SetBorders(bool borders);
    // Qt::AlignLeft (default), Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    TlfcArrows Arrow() const { return arrow_; }
    void SetArrow(TlfcArrows arrow);
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    TlfcButtonLayout Layout() const { return layout_; }
    void SetLayout(TlfcButtonLayout layout);

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool Down() const { return down_; }
    // A different value performs a click.
    void SetDown(bool down);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // The button Enter presses: the focused button of the window, or while no button has the focus, each
    // Default button.
    bool IsActiveDefault() const;
    bool IsHovered() const { return hovered_; }
    // Visible and enabled: only then do keys press it.
    bool CanFocus() const { return isVisible() && isEnabled(); }
    // The upper-case accelerator letter of the caption, or a null character.
    QChar Accelerator() const;

    // The colours the button paints in its present state. The fill is ColorFocused while hovered (when
    // enabled) or down, else ColorBackground. The caption is the palette's ButtonText when one is set, else
    // black or white for the fill; a disabled button fades caption, arrow and border towards the fill
    // (still legible) and never shows the focus frame, so it looks disabled in every colour set.
    QColor FillColor() const;
    QColor CaptionColor() const;
    QColor BorderColor() const;
    // The focus frame: ColorHighlight, made to stand out from the fill (3:1) where the scheme's does not.
    QColor FocusFrameColor() const;

    // Presses the button: group and AllowAllUp rules, then the modal result or OnClick.
    void Click();

    // Handles a key that reached the window unused: Enter, Escape or an accelerator letter without Alt
    // presses the matching button of the window (Alt and the letter is the button's own shortcut). True when
    // a button took it.
    static bool DialogKey(QWidget* window, QKeyEvent* event);

    QSize sizeHint() const override { return QSize(120, 25); }

signals:
    void OnClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void ColorChanged(int index) override;

private:
    void Act();

    QString caption_;
    bool borders_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    TlfcArrows arrow_ = TlfcArrows::aNone;
    QPixmap glyph_;
    TlfcButtonLayout layout_ = TlfcButtonLayout::blGlyphLeft;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    bool down_ = false;
    bool cancel_ = false;
    bool default_ = false;
    int modalResult_ = mrNone;
    bool hovered_ = false;
    bool pressed_ = false;
    int shortcutId_ = 0;
};
