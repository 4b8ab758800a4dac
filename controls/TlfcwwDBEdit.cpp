/*
 * Binds a line edit to a field: every edit the user makes is written to the field straight away,
 * and otherwise the edit shows the field's text. An optional TlfcPictureValidator limits both the
 * characters and the length. The disabled colours are applied again after hover, focus, enable and
 * colour changes.
 */
#include "controls/TlfcwwDBEdit.h"

#include "controls/TlfcPictureValidator.h"
#include "controls/lfcDataControls.h"

#include <QEvent>

TlfcwwDBEdit::TlfcwwDBEdit(QWidget* parent) : TlfcEdit(parent) {
    ApplyDisabledColors(this, Colors());
    connect(this, &QLineEdit::textEdited, this, &TlfcwwDBEdit::Typed);
}

QString TlfcwwDBEdit::Picture() const {
    return picture_ ? picture_->Mask() : QString();
}

void TlfcwwDBEdit::SetPicture(const QString& mask) {
    if (mask.isEmpty()) {
        setValidator(nullptr);
        delete picture_;
        picture_ = nullptr;
        // 32767 is QLineEdit's default maximum length, restored once the mask is removed.
        setMaxLength(32767);
        return;
    }
    // The validator is created once, owned by the edit, and reused for each new mask.
    if (!picture_) picture_ = new TlfcPictureValidator(mask, this);
    picture_->SetMask(mask);
    setValidator(picture_);
    setMaxLength(picture_->Length());
}

void TlfcwwDBEdit::Typed(const QString& text) {
    if (!Bound()) return;
    // Empty text is written as a null QVariant. When the write is refused, the edit shows the
    // field again.
    if (!WriteField(text.isEmpty() ? QVariant() : QVariant(text))) FieldChanged();
}

void TlfcwwDBEdit::CommitPending() {
    // Writes only when the text differs from the field, for example text set without going through
    // textEdited.
    if (Bound() && CanModify() && text() != FieldText()) Typed(text());
}

void TlfcwwDBEdit::FieldChanged() {
    if (!Bound()) return;
    const QString shown = FieldText();
    if (text() != shown) setText(shown);
    setReadOnly(!CanModify());
}

bool TlfcwwDBEdit::event(QEvent* event) {
    // The base class handles the event first, so the colours are applied after its own changes.
    const bool handled = TlfcEdit::event(event);
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave ||
        event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
        event->type() == QEvent::EnabledChange)
        ApplyDisabledColors(this, Colors());
    return handled;
}

void TlfcwwDBEdit::ColorChanged(int index) {
    TlfcEdit::ColorChanged(index);
    ApplyDisabledColors(this, Colors());
}
