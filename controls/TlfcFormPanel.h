#pragma once
#include "controls/TlfcComponent.h"
#include "controls/lfcControls.h"

#include <QPixmap>
#include <QWidget>

class TlfcCaptionPanel;

enum class TlfcCaptionButtonKind {
    cbAbout = 0x1,
    cbHelp = 0x2,
    cbMinimize = 0x4,
    cbMaximize = 0x8,
    cbClose = 0x10
};
Q_DECLARE_FLAGS(TlfcCaptionButtons, TlfcCaptionButtonKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TlfcCaptionButtons)
inline constexpr TlfcCaptionButtons AllCaptionButtons =
    TlfcCaptionButtons(TlfcCaptionButtonKind::cbAbout) | TlfcCaptionButtonKind::cbHelp |
    TlfcCaptionButtonKind::cbMinimize | TlfcCaptionButtonKind::cbMaximize | TlfcCaptionButtonKind::cbClose;

// The frame of a borderless screen: it fills the screen, switches the platform's border off and draws its
// own, a 1-pixel line in ColorFrame and inside it a 2-pixel line in ColorBorder, with a 20-pixel caption
// bar on top (TlfcCaptionPanel) that moves and maximises the screen. Caption text and caption buttons show
// their active or inactive colours as the application gains or loses activation. The screen's controls go
// on the frame, below the caption bar (its contents margins leave the bar free).
class TlfcFormPanel : public QWidget, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorCaption READ ColorCaption WRITE SetColorCaption)
    Q_PROPERTY(quint32 ColorCaptionActivate READ ColorCaptionActivate WRITE SetColorCaptionActivate)
    Q_PROPERTY(quint32 ColorCaptionDeactivate READ ColorCaptionDeactivate WRITE SetColorCaptionDeactivate)
    Q_PROPERTY(
        quint32 ColorCaptionCloseActivate READ ColorCaptionCloseActivate WRITE SetColorCaptionCloseActivate)
    Q_PROPERTY(quint32 ColorCaptionCloseDeactivate READ ColorCaptionCloseDeactivate WRITE
                   SetColorCaptionCloseDeactivate)
    Q_PROPERTY(
        quint32 ColorCaptionHelpActivate READ ColorCaptionHelpActivate WRITE SetColorCaptionHelpActivate)
    Q_PROPERTY(quint32 ColorCaptionHelpDeactivate READ ColorCaptionHelpDeactivate WRITE
                   SetColorCaptionHelpDeactivate)
    Q_PROPERTY(quint32 ColorCaptionMinimizeActivate READ ColorCaptionMinimizeActivate WRITE
                   SetColorCaptionMinimizeActivate)
    Q_PROPERTY(quint32 ColorCaptionMinimizeDeactivate READ ColorCaptionMinimizeDeactivate WRITE
                   SetColorCaptionMinimizeDeactivate)
    Q_PROPERTY(
        quint32 ColorCaptionStateActivate READ ColorCaptionStateActivate WRITE SetColorCaptionStateActivate)
    Q_PROPERTY(quint32 ColorCaptionStateDeactivate READ ColorCaptionStateDeactivate WRITE
                   SetColorCaptionStateDeactivate)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    // The screen is the frame's parent; a screen that is a window loses its platform border.
    explicit TlfcFormPanel(QWidget* screen);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TlfcCaptionButtons Buttons() const { return buttons_; }
    void SetButtons(TlfcCaptionButtons buttons);
    TlfcBorders Borders() const { return borders_; }
    void SetBorders(TlfcBorders borders);
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);

    bool CanMaximize() const { return buttons_.testFlag(TlfcCaptionButtonKind::cbMaximize); }
    bool IsActive() const { return active_; }
    TlfcCaptionPanel* CaptionBar() const { return captionBar_; }
    QWidget* Screen() const;

    // The caption bar's actions.
    void ToggleMaximized();
    void CloseScreen();
    void MinimizeApplication();
    void SetActive(bool active);

signals:
    void OnAbout(QWidget* sender);
    void OnHelp(QWidget* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void ColorChanged(int index) override;

private:
    QString caption_;
    TlfcCaptionButtons buttons_ = AllCaptionButtons;
    TlfcBorders borders_ = AllBorders;
    QPixmap glyph_;
    bool active_ = true;
    TlfcCaptionPanel* captionBar_;
};
