/*
 * Loads the field's bytes into a pixmap on each field change and places it again on each resize; a
 * field with no readable picture leaves the label empty.
 */
#include "controls/TlfcwwDBImage.h"

TlfcwwDBImage::TlfcwwDBImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

void TlfcwwDBImage::FieldChanged() {
    picture_ = QPixmap();
    const QVariant v = FieldValue();
    if (!v.isNull() && v.isValid()) picture_.loadFromData(v.toByteArray());
    place();
}

void TlfcwwDBImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    place();
}

void TlfcwwDBImage::place() {
    if (picture_.isNull()) {
        clear();
        return;
    }
    // A picture that fits is shown at its own size; only a larger one is shrunk, keeping its
    // aspect ratio.
    const bool fits = picture_.width() <= width() && picture_.height() <= height();
    setPixmap(fits ? picture_ : picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
