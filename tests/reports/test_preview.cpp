// The print preview window driven by object name, offscreen; dialogs answered through their test hooks.
#include "reports/ARPreviewForm.h"

#include "ProgramFolder.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcPanel.h"
#include "controls/lfcModal.h"
#include "engine/report/Report.h"
#include "reports/ReportPrinting.h"
#include "reports/TARPreview.h"
#include "services/default_viewer.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A5 with 10 mm margins leaves 190 mm of height, so the 10 mm band "sor" fits 19 times a page. 50
// rows thus make 19 + 19 + 12, three pages, and 25 rows make two.
const char* kTemplate = R"(zrj 1
page size=A5 margins=10,10,10,10
band name=sor height=10
  cell width=60 value=nev frame=LTRB
  cell width=20 value=darab align=right frame=LTRB
end
)";

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        // The Hungarian language file is loaded because captions, filters and messages are checked
        // in Hungarian.
        ASSERT_TRUE(Languages().LoadLanguageFile(ProgramFolder::builtProgramDir() + "/nyelv/magyar.zrn"));
        QFile f(dir.filePath(QStringLiteral("t.zrj")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
        f.close();
        // The template is written into the temporary folder and loaded from there; the title is
        // set before any rows are added.
        ASSERT_TRUE(r.LoadTemplate(f.fileName()));
        r.SetTitle(QStringLiteral("Próba lista"));
        // The default viewer records the paths it is asked to open instead of starting any
        // application.
        SetDefaultViewerHandler([this](const QString& path) { opened << path; });
    }
    void TearDown() override {
        SetModalHandler({});
        SetDefaultViewerHandler({});
        Languages().FreeLanguageFile();
    }
    // Rows of 10 mm: 19 a page.
    void Rows(int n) {
        for (int i = 1; i <= n; ++i) {
            // Each row sets both cell values and then adds one "sor" band.
            r.SetValue(QStringLiteral("nev"), QStringLiteral("Sor ő %1").arg(i));
            r.SetValue(QStringLiteral("darab"), i);
            r.AddBands(QStringLiteral("sor"));
        }
    }
    // Opens the preview; the scenario runs while it is shown. Other dialogs opened meanwhile (the print
    // dialogs) go to `other`.
    void Open(const std::function<void(QDialog&)>& scenario) {
        // The flag shows the preview was actually opened. Without it, a scenario that never ran
        // would pass silently.
        bool ran = false;
        SetModalHandler([&](QDialog& d) {
            // Dialogs other than the preview go to other. When other is empty, they are rejected.
            if (d.objectName() != u"TARPreviewDialog") return other ? other(d) : int(QDialog::Rejected);
            ran = true;
            scenario(d);
            // The preview is accepted without being shown for real once the scenario has finished.
            return int(QDialog::Accepted);
        });
        PreviewReport(r);
        EXPECT_TRUE(ran);
    }
    // Reports a missing widget as a test failure but still returns the null pointer.
    template <class T> static T* Find(QDialog& d, const char* name) {
        T* w = d.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QDialog& d, const char* name) { QTest::mouseClick(Find<TlfcButton>(d, name), Qt::LeftButton); }
    // The status caption reads page count, then current page: "3 / 2" is page 2 of 3.
    static QString Status(QDialog& d) { return Find<TlfcPanel>(d, "uzenetsor")->Caption(); }
    QStringList Files() const {
        // Only files whose names start with "ki" are listed, sorted by name.
        return QDir(dir.path()).entryList({QStringLiteral("ki*")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    report::Report r;
    QStringList opened;
    std::function<int(QDialog&)> other;
};

} // namespace

TEST_F(Preview, OnePageReportStaysOnPageOne) {
    Rows(3);
    Open([&](QDialog& d) {
        EXPECT_EQ(Status(d), "1 / 1");
        for (const char* b : {"gomb_ugras_elso", "gomb_ugras_elozo", "gomb_ugras_kovetkezo", "gomb_ugras_utolso"}) {
            Click(d, b);
            EXPECT_EQ(Status(d), "1 / 1") << b;
            EXPECT_EQ(Find<TlfcEdit>(d, "ugras_oldal")->text(), "1") << b;
        }
    });
}

TEST_F(Preview, PagesMoveAndATypedPageIsClamped) {
    Rows(50); // 3 pages
    Open([&](QDialog& d) {
        auto* view = Find<TARPreview>(d, "nyomtatasikep");
        // The preview opens on page 1 of 3, with the focus on the page view.
        EXPECT_EQ(Status(d), "3 / 1");
        EXPECT_EQ(d.focusWidget(), view);
        Click(d, "gomb_ugras_kovetkezo");
        EXPECT_EQ(Status(d), "3 / 2");
        Click(d, "gomb_ugras_utolso");
        EXPECT_EQ(Status(d), "3 / 3");
        EXPECT_EQ(Find<TlfcEdit>(d, "ugras_oldal")->text(), "3");
        Click(d, "gomb_ugras_elozo");
        EXPECT_EQ(view->CurrentPage(), 2);
        Click(d, "gomb_ugras_elso");
        EXPECT_EQ(view->CurrentPage(), 1);
        auto* page = Find<TlfcEdit>(d, "ugras_oldal");
        page->clear();
        // A typed page beyond the last moves to page 3, but the edit keeps what was typed.
        QTest::keyClicks(page, QStringLiteral("9"));
        EXPECT_EQ(view->CurrentPage(), 3);
        EXPECT_EQ(page->text(), "9");
        EXPECT_EQ(Status(d), "3 / 3");
        page->clear();
        // Letters are dropped, so "x2y" becomes "2", and the view moves to page 2.
        QTest::keyClicks(page, QStringLiteral("x2y"));
        EXPECT_EQ(page->text(), "2");
        EXPECT_EQ(view->CurrentPage(), 2);
    });
}

TEST_F(Preview, ZoomEditClampsAndKeepsWhatWasTyped) {
    Rows(3);
    Open([&](QDialog& d) {
        auto* view = Find<TARPreview>(d, "nyomtatasikep");
        auto* zoom = Find<TlfcEdit>(d, "nagyitas_szazalek");
        zoom->clear();
        // 999 is clamped to the maximum of 500 and 5 to the minimum of 10; in both cases the edit
        // keeps the typed text.
        QTest::keyClicks(zoom, QStringLiteral("999"));
        EXPECT_EQ(view->Zoom(), 500);
        EXPECT_EQ(zoom->text(), "999");
        zoom->clear();
        QTest::keyClicks(zoom, QStringLiteral("5"));
        EXPECT_EQ(view->Zoom(), 10);
        EXPECT_EQ(zoom->text(), "5");
        QTest::keyClicks(zoom, QStringLiteral("abc"));
        EXPECT_EQ(zoom->text(), "5");
        // "5" takes the first two zeros to make "500". The third zero and the "1" are refused by
        // the three-character limit.
        QTest::keyClicks(zoom, QStringLiteral("0001")); // at most three characters
        EXPECT_EQ(zoom->text(), "500");
        Click(d, "gomb_nagyitas_100");
        EXPECT_EQ(view->Zoom(), 100);
        EXPECT_EQ(zoom->text(), "100");
        Click(d, "gomb_nagyitas_teljes");
        const int width = view->Zoom();
        // The fitted zoom leaves at least 3 percent spare against the exact ratio of viewport
        // width to page width at 100%, so no horizontal scrolling is needed.
        EXPECT_LE(width, qRound(view->viewport()->width() * 100.0 / view->PageSizeAt100().width()) - 3);
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
        Click(d, "gomb_nagyitas_oldalmeret");
        // The second fit button gives a smaller zoom than the width fit, and the edit shows the
        // zoom as a number.
        EXPECT_LT(view->Zoom(), width);
        EXPECT_EQ(zoom->text(), QString::number(view->Zoom()));
    });
}

TEST_F(Preview, JpegExportWritesAFileAPageAndACancelWritesNothing) {
    Rows(50);
    ScriptedFileDialogs files;
    // The first file dialog is cancelled and writes nothing. The second is given ki.jpg, which
    // becomes one numbered file per page: ki1 to ki3 for three pages.
    files.setNextCancel();
    files.setNextFileName(dir.filePath(QStringLiteral("ki.jpg")));
    Open([&](QDialog& d) {
        Click(d, "gomb_jpeg");
        EXPECT_TRUE(Files().isEmpty());
        Click(d, "gomb_jpeg");
    });
    EXPECT_EQ(Files(), QStringList({"ki1.jpg", "ki2.jpg", "ki3.jpg"}));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[0].mode, TFileRequest::Mode::Save);
    EXPECT_EQ(files.asked[0].filters, QStringLiteral("JPEG fájlok (.jpg) (*.jpg)"));
    // A JPEG export is never handed to the default viewer.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Preview, HtmlExcelAndPdfExportsWithTheirExtensions) {
    Rows(25);
    ScriptedFileDialogs files;
    // The names are given without extensions; each export appends its own.
    files.setNextFileName(dir.filePath(QStringLiteral("ki_html")));
    files.setNextFileName(dir.filePath(QStringLiteral("ki_excel")));
    files.setNextFileName(dir.filePath(QStringLiteral("ki_pdf")));
    Open([&](QDialog& d) {
        EXPECT_EQ(Find<TlfcButton>(d, "gomb_pdf")->Caption(), "&PDF"); // Alt+P
        Click(d, "gomb_html");
        Click(d, "gomb_excel");
        Click(d, "gomb_pdf");
    });
    // Files sorts by name, so the Excel file comes first.
    EXPECT_EQ(Files(), QStringList({"ki_excel.xlsx", "ki_html.htm", "ki_pdf.pdf"}));
    // The page and the workbook open in their default applications; the PDF does not.
    EXPECT_EQ(opened, QStringList({dir.filePath(QStringLiteral("ki_html.htm")), dir.filePath(QStringLiteral("ki_excel.xlsx"))}));
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[1].filters, QStringLiteral("EXCEL fájlok (.xlsx) (*.xlsx)"));
    EXPECT_EQ(files.asked[2].filters, QStringLiteral("PDF fájlok (.pdf) (*.pdf)"));
}

TEST_F(Preview, FailedExportShowsTheErrorAndTheWindowStaysUsable) {
    Rows(50);
    ScriptedFileDialogs files;
    ScriptedMessages messages;
    // The chosen path lies in a folder that does not exist, so the HTML export fails.
    files.setNextFileName(dir.filePath(QStringLiteral("nincs/ki.htm")));
    Open([&](QDialog& d) {
        Click(d, "gomb_html");
        EXPECT_TRUE(d.isVisible());
        Click(d, "gomb_ugras_kovetkezo");
        EXPECT_EQ(Status(d), "3 / 2");
        // The window stays open after the failure, and its buttons still work.
        EXPECT_TRUE(Find<QWidget>(d, "gombsor")->isEnabled());
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
    // The error message starts with the fixed text and names the path that failed.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("A fájl nem írható")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("nincs/ki.htm")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Preview, PrintDialogPrintsTheChosenRange) {
    Rows(50);
    const QString pdf = dir.filePath(QStringLiteral("nyomtatas.pdf"));
    int asked = 0;
    // The first print dialog is rejected, so nothing is printed. The second prints pages 2 and 3
    // of 3 into a PDF file.
    other = [&](QDialog& d) {
        auto* dialog = qobject_cast<QPrintDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        ++asked;
        if (asked == 1) return int(QDialog::Rejected); // cancelled: nothing printed
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        // Printing to a file is not offered in the dialog, and collated copies are on.
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_TRUE(dialog->printer()->collateCopies());
        dialog->printer()->setOutputFileName(pdf);
        dialog->printer()->setPrintRange(QPrinter::PageRange);
        dialog->printer()->setFromTo(2, 3);
        return int(QDialog::Accepted);
    };
    Open([&](QDialog& d) {
        Click(d, "gomb_nyomtatas");
        EXPECT_FALSE(QFile::exists(pdf));
        Click(d, "gomb_nyomtatas");
        EXPECT_EQ(Status(d), "3 / 1");
    });
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    // ZETU_PDFINFO names the pdfinfo tool, which is given 30 seconds. Its "Pages:" line must
    // report exactly the two pages of the range.
    info.start(QStringLiteral(ZETU_PDFINFO), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    // Clears CurrentPrinter's output file name so later tests do not print into this path.
    CurrentPrinter().setOutputFileName(QString());
}

TEST_F(Preview, PrinterSetUpLaysThePagesOutOnTheChosenPaper) {
    Rows(50);
    other = [&](QDialog& d) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // A4 portrait leaves 277 mm, or 27 rows a page, so 50 rows need two pages.
        dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
        dialog->printer()->setPageOrientation(QPageLayout::Portrait);
        return int(QDialog::Accepted);
    };
    Open([&](QDialog& d) {
        Click(d, "gomb_ugras_utolso");
        EXPECT_EQ(Status(d), "3 / 3");
        Click(d, "gomb_nyomtato");
        // A4 holds 27 rows a page: two pages, and the current page kept within them.
        EXPECT_EQ(Status(d), "2 / 2");
    });
}

TEST_F(Preview, TemplateErrorMessagesAreTranslated) {
    // A malformed template reports the bad line's number in the message. A missing template ends
    // with the unreadable-file text.
    report::TemplateError e{report::TemplateError::Kind::Malformed, 7, QStringLiteral("x")};
    EXPECT_EQ(TemplateErrorMessage(e, QStringLiteral("/j/a.zrj")),
              QStringLiteral("A jelentés sablonja (/j/a.zrj) nem használható: hibás a(z) 7. sor."));
    e = {report::TemplateError::Kind::Missing, 0, {}};
    EXPECT_TRUE(TemplateErrorMessage(e, QStringLiteral("/j/a.zrj")).endsWith(QStringLiteral("a fájl nem olvasható.")));
}
