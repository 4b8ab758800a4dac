/*
 * Drives the archive window T_arhivalas over a data module whose database holds one company, with
 * file dialogs and messages scripted through ScriptedFileDialogs and ScriptedMessages, so no real
 * dialog opens. Each test clicks a button and the window runs its backup or restore inside that
 * click. Zero-delay timers parented to the window fire while the job processes events, and sample
 * what the window shows mid-job. After the job the tests check the archive on disk, the company
 * count and that the window is idle again: all three buttons enabled and the progress bar at zero.
 */
#include "DataModuleFixture.h"
#include "archive/arhivalas.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcProgressBar.h"
#include "engine/zip/ZipArchive.h"
#include "mainwindow/kepernyok.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

namespace {

class ArchiveWindow : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        // The startup language is loaded before TranslateForm, so the captions are in place when
        // the idle test compares the mentes caption with the first ';'-section of language text
        // 20301.
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
        ASSERT_TRUE(work.isValid());
        // This single company is the baseline companies() counts: the restore test adds a second
        // one after the backup and expects 1 again once the archive is restored.
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Első Kft')");
        open();
        window = std::make_unique<T_arhivalas>(*dm);
        TranslateForm(window.get());
        window->show();
    }
    void TearDown() override {
        // The window was built over *dm, so it is destroyed first, before the fixture's own
        // teardown takes the data module down.
        window.reset();
        DataModuleFixture::TearDown();
    }
    template <typename T = QWidget> T* w(const char* name) {
        // EXPECT rather than ASSERT: a missing child is reported by its name and nullptr is
        // returned, so a caller that dereferences it still stops the test there.
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool idle() {
        return w("mentes")->isEnabled() && w("toltes")->isEnabled() && w("megsem")->isEnabled() &&
               w<TlfcProgressBar>("allapot")->Position() == 0;
    }
    // What the window looks like while the job runs, seen from inside its progress.
    struct Busy {
        // seen starts false and the other two start true, so only seen shows whether the in-job
        // check ran at all.
        bool seen = false;
        bool buttonsDisabled = true;
        bool stayedOpen = true;
    };
    void watchWhileBusy(Busy& busy) {
        // A zero-delay single shot runs at the first event processing after Click starts the job.
        // The window must then report Busy, have all three buttons disabled, and stay visible
        // after both close() and reject().
        QTimer::singleShot(0, window.get(), [this, &busy] {
            busy.seen = window->Busy();
            busy.buttonsDisabled = !w("mentes")->isEnabled() && !w("toltes")->isEnabled() && !w("megsem")->isEnabled();
            window->close();
            window->reject();
            busy.stayedOpen = window->isVisible();
        });
        // The picture is taken once the bar shows some progress.
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, timer] {
            // Polled on every event-loop turn until the bar reaches 20; if it never does, the
            // timer simply goes with the window, its parent.
            if (w<TlfcProgressBar>("allapot")->Position() < 20) return;
            shot("busy");
            timer->stop();
        });
        timer->start(0);
    }
    // With ZETU_SCREENSHOTS naming a folder, the window is saved there to be looked at.
    void shot(const char* name) {
        // Without the variable nothing is grabbed, so the tests behave the same with or without
        // screenshots.
        const QString dir = qEnvironmentVariable("ZETU_SCREENSHOTS");
        if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(QString("arhivalas_%1.png").arg(name)));
    }
    qint64 companies() {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM cegek");
        q.open();
        return q.asInteger("n");
    }

    QTemporaryDir work;
    ScriptedFileDialogs files;
    ScriptedMessages messages;
    std::unique_ptr<T_arhivalas> window;
};

TEST_F(ArchiveWindow, IdleShowsItsTextsAndACancelledDialogChangesNothing) {
    // A freshly shown window is idle, its text browser is filled, and the mentes caption comes
    // from the language file.
    EXPECT_TRUE(idle());
    shot("idle");
    EXPECT_FALSE(w<QTextBrowser>("szoveg")->toPlainText().isEmpty());
    EXPECT_EQ(w<TlfcButton>("mentes")->Caption(), GetLanguageText(20301).section(';', 0, 0));
    // With cancel scripted the toltes button asks for a file, gets none, and must leave the
    // database open and the window shown; the one recorded request must offer the *.zra filter.
    files.setNextCancel();
    w<TlfcButton>("toltes")->Click();
    EXPECT_TRUE(dm->adatok.isOpen()); // the database closes only once a file was chosen
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].filters.contains("*.zra"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveWindow, BackupAndRestoreRunBusyAndCloseTheWindowWhenDone) {
    files.setNextFileName(work.filePath("mentes")); // the extension is added
    Busy busy;
    watchWhileBusy(busy);
    w<TlfcButton>("mentes")->Click();
    EXPECT_TRUE(busy.seen);
    EXPECT_TRUE(busy.buttonsDisabled);
    EXPECT_TRUE(busy.stayedOpen);
    // The name given had no extension, yet the archive appears as mentes.zra; the window is then
    // hidden with Accepted and idle again for the next job.
    EXPECT_TRUE(QFile::exists(work.filePath("mentes.zra")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(idle());

    // The second company exists only after the backup, so a count of 1 after the restore shows the
    // archive's data replaced the current data, and a_cegek must be active again.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Második Kft')");
    window->show();
    files.setNextFileName(work.filePath("mentes.zra"));
    Busy restoring;
    watchWhileBusy(restoring);
    w<TlfcButton>("toltes")->Click();
    EXPECT_TRUE(restoring.seen && restoring.buttonsDisabled && restoring.stayedOpen);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(idle());
    ASSERT_TRUE(dm->a_cegek.isActive());
    EXPECT_EQ(companies(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// The save dialog asks nothing about an existing file: the window says beside the file name whether a new
// archive is written or an existing one updated, and the update keeps what else the archive holds.
TEST_F(ArchiveWindow, BackupSaysBesideTheFileNameWhetherAnArchiveIsUpdated) {
    const QString archive = work.filePath("mentes.zra");
    QString during;
    // Polls until the window reports Busy, then records the text of label fajl and names the
    // screenshot after whether the archive already exists at that moment. Everything is captured
    // by reference, so during and archive must outlive both jobs, which they do inside this test.
    auto watchLabel = [&] {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, window.get(), [&, timer] {
            if (!window->Busy()) return;
            during = w<QLabel>("fajl")->text();
            shot(QFile::exists(archive) ? "frissites" : "uj");
            timer->stop();
        });
        timer->start(0);
    };
    files.setNextFileName(work.filePath("mentes"));
    watchLabel();
    w<TlfcButton>("mentes")->Click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].mode, TFileRequest::Mode::Save);
    // The save request carries no overwrite confirmation; the label alone tells the cases apart:
    // language text 12100 with the file name for a new archive, 12101 for an existing one, and the
    // two texts must differ.
    EXPECT_FALSE(files.asked[0].confirmOverwrite);
    EXPECT_EQ(during, GetLanguageText(12100).arg("mentes.zra"));
    ASSERT_TRUE(QFile::exists(archive));

    // The archive is written with an entry, idegen.txt, that a backup does not make; the listing
    // after the second backup must still hold it, so an update adds to the archive instead of
    // replacing it.
    ZipArchive::Source extra{"idegen.txt", work.filePath("idegen.txt"), {}};
    QFile f(extra.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("marad");
    f.close();
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, {extra}, {}, error)) << error.toStdString();
    window->show();
    files.setNextFileName(archive);
    during.clear();
    watchLabel();
    w<TlfcButton>("mentes")->Click();
    EXPECT_FALSE(files.asked[1].confirmOverwrite);
    EXPECT_EQ(during, GetLanguageText(12101).arg("mentes.zra"));
    EXPECT_NE(GetLanguageText(12100), GetLanguageText(12101));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    std::vector<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(archive, entries, error));
    EXPECT_TRUE(
        std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.name == "idegen.txt"; }));
}

TEST_F(ArchiveWindow, AFailedRestoreSaysWhyAndLeavesTheWindowUsable) {
    // A .zra file holding plain text. The restore shows exactly one error message, number 11101,
    // whose text starts with language text 11101 and may go on; the window stays shown and idle
    // and the company table stays open with its one row.
    QFile bad(work.filePath("rossz.zra"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nem zip");
    bad.close();
    files.setNextFileName(bad.fileName());
    w<TlfcButton>("toltes")->Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].number, 11101);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown[0].text.startsWith(GetLanguageText(11101)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(idle());
    EXPECT_TRUE(dm->a_cegek.isActive());
    EXPECT_EQ(companies(), 1);
}

// Code 25 of the table of screens makes this window, shown modally over the main window.
TEST_F(ArchiveWindow, CodeTwentyFiveMakesTheModalArchiveWindow) {
    // The entry for code 25 is Modal and has a create function; the widget it makes, owned here by
    // made, must be a T_arhivalas named _arhivalas, sized 500×400 and kept on top.
    const ScreenEntry* e = FindScreen(25);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, ScreenKind::Modal);
    ASSERT_TRUE(e->create);
    std::unique_ptr<QWidget> made(e->create(*dm));
    auto* dialog = qobject_cast<T_arhivalas*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "_arhivalas");
    EXPECT_EQ(dialog->size(), QSize(500, 400));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
