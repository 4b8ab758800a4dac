/*
 * Checks the file-dialog service through its scripted presenter. While a ScriptedFileDialogs
 * object is alive, CurrentFileDialogPresenter returns it, so OpenFileName and SaveFileName answer
 * from its queue of prepared names and cancels instead of showing a window. Every call is logged
 * in the presenter's asked list with its mode, caption, folder and filters, whatever the answer
 * was. The tests expect an empty queue and a missing presenter both to give an empty string. They
 * also expect nested presenters to stack, with the inner one handing back to the outer one when it
 * is destroyed.
 */
#include "services/lfcFileDialogs.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(FileDialogs, ScriptedAnswersComeInTurnAndEveryRequestIsRecorded) {
    ScriptedFileDialogs files;
    files.setNextFileName(QStringLiteral("/tmp/logo.bmp"));
    // A queued cancel makes the second call return an empty QString, and the third call still gets
    // the next prepared name.
    files.setNextCancel();
    files.setNextFileName(QStringLiteral("/tmp/mentes.zip"));

    const QString pictures = QStringLiteral("Képek (*.bmp *.jpg);;Minden fájl (*)");
    EXPECT_EQ(OpenFileName(QStringLiteral("Logó"), QStringLiteral("/home"), pictures), "/tmp/logo.bmp");
    EXPECT_EQ(SaveFileName(QStringLiteral("Mentés"), QStringLiteral("/var"), QStringLiteral("*.zip")),
              QString());
    EXPECT_EQ(SaveFileName(QStringLiteral("Mentés"), QString(), QStringLiteral("*.zip")), "/tmp/mentes.zip");
    EXPECT_EQ(OpenFileName(QStringLiteral("Visszatöltés"), QString(), QString()), QString()); // queue empty

    // The unanswered fourth call is still recorded, so four requests are expected; an empty
    // QString folder is compared with an empty UTF-8 literal.
    struct Expected {
        TFileRequest::Mode mode;
        const char* caption;
        const char* folder;
    };
    const Expected expected[] = {{TFileRequest::Mode::Open, "Logó", "/home"},
                                 {TFileRequest::Mode::Save, "Mentés", "/var"},
                                 {TFileRequest::Mode::Save, "Mentés", ""},
                                 {TFileRequest::Mode::Open, "Visszatöltés", ""}};
    ASSERT_EQ(files.asked.size(), std::size(expected));
    for (size_t i = 0; i < files.asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(files.asked[i].mode, expected[i].mode);
        EXPECT_EQ(files.asked[i].caption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(files.asked[i].folder, QString::fromUtf8(expected[i].folder));
    }
    EXPECT_EQ(files.asked[0].filters, pictures);
    EXPECT_EQ(files.asked[1].filters, "*.zip");
}

TEST(FileDialogs, WithoutAPresenterEveryDialogIsCancelled) {
    // Holds only because every ScriptedFileDialogs in the other tests is destroyed at the end of
    // its scope.
    ASSERT_EQ(CurrentFileDialogPresenter(), nullptr);
    EXPECT_EQ(OpenFileName(QStringLiteral("x"), QString(), QString()), QString());
    EXPECT_EQ(SaveFileName(QStringLiteral("x"), QString(), QString()), QString());
}

TEST(FileDialogs, AScriptedPresenterRestoresTheOneBeforeIt) {
    ScriptedFileDialogs outer;
    outer.setNextFileName(QStringLiteral("/külső"));
    {
        ScriptedFileDialogs inner;
        EXPECT_EQ(CurrentFileDialogPresenter(), &inner);
        // The inner presenter's queue is empty, so the call gets an empty string and the outer's
        // prepared name stays unused.
        EXPECT_EQ(OpenFileName(QString(), QString(), QString()), QString());
        EXPECT_EQ(inner.asked.size(), 1u);
    }
    EXPECT_EQ(CurrentFileDialogPresenter(), &outer);
    EXPECT_EQ(OpenFileName(QString(), QString(), QString()), QString::fromUtf8("/külső"));
    EXPECT_EQ(outer.asked.size(), 1u);
}

} // namespace
