#pragma once
#include "controls/TlfcComponent.h"
#include "controls/lfcControls.h"

#include <QPointer>
#include <QWidget>

// A flat panel: filled with ColorBackground, its caption centred in ColorBorder, a 2-pixel border in
// ColorBorder on the chosen sides. It can host one screen (Form): the screen becomes its child, placed
// to fill it when maximised and centred otherwise; the panel never creates or destroys the screen.
class TlfcPanel : public QWidget, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TlfcPanel(QWidget* parent = nullptr);
    ~TlfcPanel() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TlfcBorders Borders() const { return borders_; }
    void SetBorders(TlfcBorders borders);

    QWidget* Form() const { return form_; }
    // Hides and detaches the hosted screen (it stays alive, hidden), then attaches the new one, places it,
    // shows it and focuses its designated control (its focusWidget()). Null leaves the panel empty.
    void SetForm(QWidget* form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void ColorChanged(int index) override;

private:
    void DetachForm();
    void PlaceForm();

    QString caption_;
    TlfcBorders borders_ = AllBorders;
    QPointer<QWidget> form_;
};
