/*
 * Builds a fixed-size, frameless message box on a form panel with an icon, the wrapped message, a
 * bevel line and two buttons. Execute prepares colours, texts and buttons on each call, then runs
 * it modally and returns true only for the Yes result.
 */
#include "controls/TlfcMessageDialog.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcPanel.h"
#include "controls/lfcModal.h"
#include "services/nyelv_rutinok.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace {

QStyle::StandardPixmap iconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::mkError:
        return QStyle::SP_MessageBoxCritical;
    case TMessageKind::mkWarning:
        return QStyle::SP_MessageBoxWarning;
    case TMessageKind::mkInformation:
        return QStyle::SP_MessageBoxInformation;
    case TMessageKind::mkQuestion:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

TlfcButton* makeButton(const char* name, int result, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* button = new TlfcButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Both buttons start at the same right-hand place: 420 + 120 = 540, ten pixels from the
    // 550-pixel edge.
    button->setGeometry(420, 135, 120, 25);
    button->SetModalResult(result);
    button->SetAlignment(Qt::AlignHCenter);
    button->SetGlyph(parent->style()->standardIcon(glyph).pixmap(16, 16));
    return button;
}

} // namespace

TlfcMessageDialog::TlfcMessageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(550, 170);
    form_ = new TlfcFormPanel(this);
    form_->setObjectName(QStringLiteral("Form"));
    // The caption bar shows only its close button.
    form_->SetButtons(TlfcCaptionButtonKind::cbClose);

    image_ = new QLabel(form_);
    image_->setObjectName(QStringLiteral("Image"));
    image_->setGeometry(10, 30, 32, 32);

    message_ = new QLabel(form_);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setGeometry(65, 30, 475, 85);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);

    bevel_ = new TlfcPanel(form_);
    bevel_->setObjectName(QStringLiteral("Bevel"));
    bevel_->setGeometry(5, 125, 540, 5);

    no_ = makeButton("No", mrNo, QStyle::SP_DialogNoButton, form_);
    no_->SetCancel(true);
    no_->hide();
    yes_ = makeButton("Yes", mrYes, QStyle::SP_DialogYesButton, form_);
    yes_->SetDefault(true);
    // No comes before Yes in the tab order, to match their order on the screen for a question.
    setTabOrder(no_, yes_);
    CentreOnDesktop(*this);
}

void TlfcMessageDialog::Prepare(const QString& text, TMessageKind kind) {
    ApplyColors(this, CurrentColors());
    QPalette colors = message_->palette();
    // The message text is set after ApplyColors and chosen to read on the form's background.
    colors.setColor(QPalette::WindowText, ContrastText(ToQColor(form_->ColorBackground())));
    message_->setPalette(colors);

    image_->setPixmap(style()->standardIcon(iconOf(kind)).pixmap(32, 32));
    message_->setText(text);

    const DialogTexts& texts = CurrentDialogTexts();
    yes_->SetCaption(texts.ok);
    no_->SetCaption(texts.no);
    const int k = int(kind);
    // A kind outside 0 to 3 takes the first caption.
    form_->SetCaption(texts.captions[k >= 0 && k < 4 ? k : 0]);
    if (kind == TMessageKind::mkQuestion) {
        yes_->SetCaption(texts.yes);
        // With the 550-pixel form: 550 - 10 - 120 - 5 - 120 = 295, so Yes sits 5 pixels left of
        // No.
        yes_->move(form_->width() - 10 - no_->width() - 5 - yes_->width(), yes_->y());
        no_->show();
    }
}

bool TlfcMessageDialog::Execute(const QString& text, TMessageKind kind) {
    Prepare(text, kind);
    PlaceModal(*this);
    // Any other result, the close button included, gives false.
    return exec() == mrYes;
}

void TlfcMessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (no_->isVisibleTo(this) ? no_ : yes_)->setFocus(); // the first shown button in the tab order
}

void TlfcMessageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return; // only a shown No button answers Escape
    QDialog::keyPressEvent(event);
}
