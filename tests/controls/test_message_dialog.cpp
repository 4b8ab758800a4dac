/*
 * Tests the message dialog: its layout for each kind, how keys, the mouse and the caption close
 * button answer it, that each dialog takes the colour scheme in force, and that the presenter runs
 * it modally behind ShowMessageText. A last test checks the file dialog options. The Shown helper
 * builds a dialog and finds its Yes, No and Form children. It then prepares the dialog with text
 * and kind and shows it active without a modal loop, so each test can send input and then read
 * visibility and result().
 */
#include "controls/TlfcButton.h"
#include "controls/TlfcCaptionButton.h"
#include "controls/TlfcCaptionPanel.h"
#include "controls/TlfcFileDialogPresenter.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcMessageDialog.h"
#include "controls/TlfcMessagePresenter.h"
#include "controls/lfcControls.h"
#include "widget_helpers.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog prepared for the message and shown (not modally, so the test drives it).
struct Shown {
    // Declared before the three pointers so it is constructed first; their initialisers look up
    // children that the dialog's constructor has already made, before Prepare runs.
    TlfcMessageDialog dialog;
    TlfcButton* yes = dialog.findChild<TlfcButton*>(QStringLiteral("Yes"));
    TlfcButton* no = dialog.findChild<TlfcButton*>(QStringLiteral("No"));
    TlfcFormPanel* form = dialog.findChild<TlfcFormPanel*>(QStringLiteral("Form"));
    explicit Shown(TMessageKind kind, const QString& text = QStringLiteral("Törli a sort?")) {
        dialog.Prepare(text, kind);
        // No exec() here, so the test's key and mouse events reach the dialog directly. EXPECT
        // rather than ASSERT means a failed activation is recorded but the case still runs.
        EXPECT_TRUE(ShowActive(&dialog));
    }
    // Ok in the non-question kinds also leaves mrYes, as the Enter test below shows, so this reads
    // an Ok answer too.
    bool answeredYes() const { return !dialog.isVisible() && dialog.result() == mrYes; }
};

TEST(TlfcMessageDialog, LaysOutEachKind) {
    const struct {
        TMessageKind kind;
        const char* caption;
        const char* yes;
        int yesLeft;
        bool noShown;
    } cases[] = {
        {TMessageKind::mkError, "ERROR", "&Ok", 420, false},
        {TMessageKind::mkWarning, "WARNING", "&Ok", 420, false},
        {TMessageKind::mkInformation, "INFORMATION", "&Ok", 420, false},
        {TMessageKind::mkQuestion, "QUESTION", "&Yes", 295, true},
    };
    for (const auto& c : cases) {
        Shown s(c.kind, QStringLiteral("Első sor\nmásodik sor"));
        EXPECT_EQ(s.dialog.size(), QSize(550, 170));
        EXPECT_TRUE(s.dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(s.dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(s.form->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(s.form->Buttons(), TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
        EXPECT_EQ(s.yes->Caption(), QString::fromLatin1(c.yes));
        // Ok's right edge is 420+120=540, 10 px inside the 550 width. In a question, Yes sits 125
        // px further left (one 120 px button plus 5), leaving that room beside it.
        EXPECT_EQ(s.yes->geometry(), QRect(c.yesLeft, 135, 120, 25)) << c.caption;
        // No keeps its &No caption in every kind but is visible only in a question.
        EXPECT_EQ(s.no->isVisible(), c.noShown) << c.caption;
        EXPECT_EQ(s.no->Caption(), QStringLiteral("&No"));
        EXPECT_EQ(s.dialog.findChild<QLabel*>(QStringLiteral("Message"))->text(),
                  QStringLiteral("Első sor\nmásodik sor"));
        EXPECT_FALSE(s.dialog.findChild<QLabel*>(QStringLiteral("Image"))->pixmap().isNull()) << c.caption;
        // Focus starts on No in a question and on the single Ok elsewhere; this decides what Enter
        // answers.
        EXPECT_TRUE((c.noShown ? s.no : s.yes)->hasFocus()) << c.caption;
    }
}

TEST(TlfcMessageDialog, ShowsTheTextAsItStands) {
    Shown s(TMessageKind::mkInformation, QStringLiteral("<b>Győr</b>\n\nharmadik sor"));
    auto* message = s.dialog.findChild<QLabel*>(QStringLiteral("Message"));
    // Plain text, so the markup shows literally, and the blank line between the two lines is kept.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("<b>Győr</b>\n\nharmadik sor"));
    EXPECT_TRUE(message->wordWrap());
}

TEST(TlfcMessageDialog, EnterAnswersNoInAQuestionAndOkOtherwise) {
    Shown question(TMessageKind::mkQuestion);
    // The focus widget is No here, so Enter answers mrNo and hides the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(question.dialog.isVisible());
    EXPECT_EQ(question.dialog.result(), int(mrNo));

    Shown info(TMessageKind::mkInformation);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(info.answeredYes());
}

TEST(TlfcMessageDialog, YesNeedsItsButtonItsLetterOrTheFocus) {
    {
        Shown s(TMessageKind::mkQuestion);
        // Y alone, without Alt, answers Yes even though focus is on No.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
        EXPECT_TRUE(s.answeredYes()) << "accelerator letter";
    }
    {
        Shown s(TMessageKind::mkQuestion);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        EXPECT_FALSE(s.dialog.isVisible());
        EXPECT_EQ(s.dialog.result(), int(mrNo)) << "Alt and the letter";
    }
    {
        Shown s(TMessageKind::mkQuestion);
        // A single Tab moves focus from No to Yes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(s.yes->hasFocus());
        QTest::keyClick(s.yes, Qt::Key_Return);
        EXPECT_TRUE(s.answeredYes()) << "Enter on the focused Yes";
    }
    {
        Shown s(TMessageKind::mkQuestion);
        QTest::mouseClick(s.yes, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_TRUE(s.answeredYes()) << "mouse";
    }
}

TEST(TlfcMessageDialog, EscapeAnswersNoOnlyWhereNoIsShown) {
    Shown question(TMessageKind::mkQuestion);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(question.dialog.isVisible());
    EXPECT_EQ(question.dialog.result(), int(mrNo));

    Shown warning(TMessageKind::mkWarning);
    // A warning shows no No button, so Escape leaves it open; it is answered by Ok or the close
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(warning.dialog.isVisible());
}

TEST(TlfcMessageDialog, CloseButtonAnswersFalse) {
    for (TMessageKind kind : {TMessageKind::mkQuestion, TMessageKind::mkInformation}) {
        Shown s(kind);
        // The close button is found by name on the form's caption bar. Whatever result it leaves,
        // it must not be mrYes.
        s.form->CaptionBar()->findChild<TlfcCaptionButton*>(QStringLiteral("close"))->click();
        EXPECT_FALSE(s.dialog.isVisible());
        EXPECT_NE(s.dialog.result(), int(mrYes));
    }
}

TEST(TlfcMessageDialog, EachDialogShowsTheSchemeInForce) {
    TlfcColors scheme;
    scheme.ColorBackground = 255;
    SetCurrentColors(scheme);
    // The scheme is read when each dialog is made, so first keeps 255 after the scheme changes
    // below.
    Shown first(TMessageKind::mkError);
    EXPECT_EQ(first.form->ColorBackground(), 255u);
    scheme.ColorBackground = 65280;
    SetCurrentColors(scheme);
    Shown second(TMessageKind::mkError);
    EXPECT_EQ(second.form->ColorBackground(), 65280u);
    // The new scheme also reaches the dialog's buttons, not only its form.
    EXPECT_EQ(second.yes->ColorBackground(), 65280u);
    // Back to default colours so later tests do not inherit this scheme.
    SetCurrentColors(TlfcColors{});
}

TEST(TlfcMessagePresenter, ShowMessageTextRunsTheDialogModally) {
    TlfcMessagePresenter presenter;
    // ShowMessageText goes through this presenter until it is reset at the end.
    SetMessagePresenter(&presenter);
    const struct {
        TMessageKind kind;
        Qt::Key key;
        bool answer;
    } cases[] = {
        {TMessageKind::mkQuestion, Qt::Key_Return, false},
        {TMessageKind::mkQuestion, Qt::Key_Y, true},
        {TMessageKind::mkError, Qt::Key_Return, true},
    };
    for (const auto& c : cases) {
        QString shownText;
        // Queued with zero delay, the lambda runs inside the modal loop that ShowMessageText
        // starts. ASSERT_NE there returns from the lambda only, not from the test.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TlfcMessageDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownText = dialog->findChild<QLabel*>(QStringLiteral("Message"))->text();
            QTest::keyClick(dialog->focusWidget(), c.key);
        });
        // Enter in a question presses the focused No, giving false. Y gives true. Enter in an
        // error presses Ok, which counts as true.
        EXPECT_EQ(ShowMessageText(QStringLiteral("Mentsem?"), c.kind), c.answer);
        EXPECT_EQ(shownText, QStringLiteral("Mentsem?"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog outlives its call";
    }
    SetMessagePresenter(nullptr);
}

} // namespace

// The platform file dialog asks about an existing file only where the request wants it (an archive that
// is updated is chosen without the question).
TEST(TlfcFileDialogPresenter, AsksAboutAnExistingFileOnlyWhereTheRequestWantsIt) {
    // Only four fields are given, so confirmOverwrite keeps its default, which the first check
    // shows is true.
    TFileRequest save{TFileRequest::Mode::Save, QStringLiteral("Mentés"), QString(), QStringLiteral("*.zra")};
    EXPECT_FALSE(FileDialogOptions(save).testFlag(QFileDialog::DontConfirmOverwrite));
    save.confirmOverwrite = false;
    EXPECT_TRUE(FileDialogOptions(save).testFlag(QFileDialog::DontConfirmOverwrite));
    // An open request gets no DontConfirmOverwrite here even with confirmOverwrite set to false.
    TFileRequest open{TFileRequest::Mode::Open, QString(), QString(), QString(), false};
    EXPECT_FALSE(FileDialogOptions(open).testFlag(QFileDialog::DontConfirmOverwrite));
}
