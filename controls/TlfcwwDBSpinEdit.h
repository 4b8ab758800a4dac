#pragma once
#include "controls/TlfcComponent.h"
#include "controls/TlfcDataControl.h"
#include "controls/TlfcInputLook.h"

#include <QAbstractSpinBox>
#include <QTimer>

class TlfcPictureValidator;

// A number edit with flat up and down arrows in its right 17 pixels, bound to a field or used unbound.
// The value may be empty. Its range is MinValue..MaxValue (equal limits mean none). Typed digits reach the
// field at once while they are in the range
// (typing into a stored row starts editing it); the arrows, the Up and Down keys and the wheel step by
// Increment within the range. A typed value outside it is shown as typed until editing finishes; then
// message 12110 names the input (its Tag's caption) and the range, and the input goes back to the value
// it held before the typing.
// Integer or decimal follows the field's type (unbound: the Decimal property). MaxLength and a picture
// mask ("####") limit the typing. Disabled, it shows its text in ColorBorder on ColorBackground.
class TlfcwwDBSpinEdit : public QAbstractSpinBox, public TlfcComponent, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorSelected READ ColorSelected WRITE SetColorSelected)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Value READ Value WRITE SetValue NOTIFY ValueChanged)

public:
    static constexpr int kButtonWidth = 17;

    explicit TlfcwwDBSpinEdit(QWidget* parent = nullptr);

    double Value() const; // 0 when empty
    bool IsEmpty() const;
    void SetValue(double value); // brought within the limits; written to the field when bound
    void Clear();                // empty; the field becomes empty when bound

    double MinValue() const { return min_; }
    void SetMinValue(double value);
    double MaxValue() const { return max_; }
    void SetMaxValue(double value);
    double Increment() const { return increment_; }
    void SetIncrement(double step) { increment_ = step; }
    int MaxLength() const;
    void SetMaxLength(int length);
    QString Picture() const;
    void SetPicture(const QString& mask);
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment alignment) { setAlignment(alignment); }
    // Integer or decimal when unbound; a bound control follows its field's type.
    bool Decimal() const;
    void SetDecimal(bool decimal) { decimal_ = decimal; }

    const TlfcInputLook& Look() const { return look_; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void CommitPending() override;

signals:
    void ValueChanged(double value);
    // The user typed into the edit (after the text reached the field).
    void TextEdited(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void ColorChanged(int index) override;
    void FieldChanged() override;

private:
    bool Limited() const { return min_ < max_; }
    // The range a value must lie in; false when there is none.
    bool Range(double& minimum, double& maximum) const;
    double Clamped(double value) const;
    void Show(const QString& text);
    void Store(const QString& text);
    void Typed(const QString& text);
    void Finished();
    void PlaceEdit();
    QRect ButtonArea() const;

    TlfcInputLook look_{this};
    TlfcPictureValidator* picture_ = nullptr;
    double min_ = 0, max_ = 0, increment_ = 1;
    QString kept_;   // the value before the typing, as shown: what an out-of-range value goes back to
    QString stored_; // the text last written to the field (or, unbound, last told by ValueChanged)
    bool typing_ = false; // keys are being typed since the value was last shown, stepped or finished
    bool decimal_ = false;
    int repeatStep_ = 0;
    QTimer repeat_;
};
