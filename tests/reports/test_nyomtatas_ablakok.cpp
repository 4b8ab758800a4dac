// The two print windows driven by object name, offscreen; the preview and messages answered by their hooks.
#include "DataModuleFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/lfcModal.h"
#include "datastore/nyomtatvanyok.h"
#include "engine/report/Report.h"
#include "reports/ARPreviewForm.h"
#include "reports/ReportPrinting.h"
#include "reports/TARPreview.h"
#include "reports/nyilvantartas_nyomtatas.h"
#include "reports/nyomtatas_futtatas.h"
#include "reports/torzsadatok_nyomtatas.h"
#include "screens/torzs_kepernyo.h"
#include "services/lfcDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Collects a combo box's item texts in list order, for comparing with QStringList literals.
QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}
} // namespace

// Fixture data: two companies, two vehicles of the first with parameter rows, and four register
// rows for ABC-123, each on day 3 of a month from 2001-11 to 2002-02. That company and vehicle are
// then made current, since the print windows print from the current records.
class PrintWindows : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Próba Kft'), ('11111111-1-11', "
            "'Bt')");
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_uzemanyag, g_hengerurtartalom) VALUES "
            "('12345676-1-42', 'ABC-123', 1, 1600), ('12345676-1-42', 'DEF-456', 4, 2000)");
        sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 0, NULL, 1, 0, 0, 0, 0), "
            "('DEF-456', 2002, 0, NULL, 1, 0, 0, 0, 0)");
        // Each string is spliced in as n_ev and n_ho, so "2001, 11" becomes year 2001, month 11.
        // Each row is a 10-unit trip from A to B.
        for (const char* ym : {"2001, 11", "2001, 12", "2002, 1", "2002, 2"})
            sql(QStringLiteral(
                    "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_honnan, "
                    "n_hova, n_tavolsag) VALUES ('12345676-1-42', 'ABC-123', %1, 3, 'A', 'B', 10)")
                    .arg(QLatin1String(ym)));
        open();
        dm->a_cegek.locate("c_adoszam", QStringLiteral("12345676-1-42"));
        dm->a_gepjarmuvek.locate("g_rendszam", QStringLiteral("ABC-123"));
    }
    void TearDown() override {
        // Clears the modal hook so dialogs in later tests are not answered by this fixture's
        // lambda.
        SetModalHandler({});
        DataModuleFixture::TearDown();
    }
    // Answers the preview with its page count; every other modal window is run by the scenario.
    void AnswerModals(const std::function<int(QDialog&)>& other = {}) {
        SetModalHandler([this, other](QDialog& d) {
            if (d.objectName() == u"TARPreviewDialog") {
                previews << d.findChild<TARPreview*>(QStringLiteral("nyomtatasikep"))->PageCount();
                return int(QDialog::Accepted);
            }
            return other ? other(d) : int(QDialog::Rejected);
        });
    }
    // One entry per preview opened, holding that preview's page count. Tests compare its size to
    // count previews.
    QList<int> previews;
};

TEST_F(PrintWindows, RegisterWindowMonthListsFollowTheirYears) {
    T_nyilvantartas_nyomtatas w(*dm);
    w.show();
    auto* ik_ev = w.findChild<TlfcComboBox*>("ik_ev");
    auto* ik_ho = w.findChild<TlfcComboBox*>("ik_ho");
    auto* iz_ev = w.findChild<TlfcComboBox*>("iz_ev");
    auto* iz_ho = w.findChild<TlfcComboBox*>("iz_ho");
    ASSERT_TRUE(ik_ev && ik_ho && iz_ev && iz_ho);
    // Opens on the latest month as first and last.
    EXPECT_EQ(Items(ik_ev), (QStringList{"2001", "2002"}));
    EXPECT_EQ(ik_ev->currentText(), "2002");
    EXPECT_EQ(Items(ik_ho), (QStringList{"1. január", "2. február"}));
    EXPECT_EQ(ik_ho->currentText(), "2. február");
    EXPECT_EQ(Items(iz_ev), QStringList{"2002"});
    EXPECT_EQ(Items(iz_ho), QStringList{"2. február"});

    // With 2001 as the first year, its month list holds only 11 and 12. The last-year list then
    // runs from 2001 on.
    ik_ev->setCurrentIndex(0); // the first-month list follows the first year
    EXPECT_EQ(Items(ik_ho), (QStringList{"11. november", "12. december"}));
    EXPECT_EQ(Items(iz_ev), (QStringList{"2001", "2002"}));
    EXPECT_EQ(Items(iz_ho), (QStringList{"1. január", "2. február"}));
    // With 2001 also as the last year, only December remains for the last month, since the last
    // month may not precede the selected first month.
    iz_ev->setCurrentIndex(0); // the last-month list follows the last year, from the first month on
    EXPECT_EQ(Items(iz_ho), QStringList{"12. december"});
    // Choosing November as the first month brings the last year back to 2002. The range encodes as
    // year × 100 + month, so 2001-11 gives 200111 and 2002-02 gives 200202.
    ik_ho->setCurrentIndex(0);
    EXPECT_EQ(iz_ev->currentText(), "2002");
    const NyilvantartasValasztas v = w.Valasztas();
    EXPECT_EQ(v.tolEv * 100 + v.tolHo, 200111);
    EXPECT_EQ(v.igEv * 100 + v.igHo, 200202);

    AnswerModals();
    w.findChild<QCheckBox*>("osszesites")->setChecked(true);
    QTest::mouseClick(w.findChild<TlfcButton*>("nyomtatasikep"), Qt::LeftButton);
    // Four months of data with the summary ticked give a four-page preview. The window itself does
    // not close after previewing.
    EXPECT_EQ(previews, QList<int>{4}); // four months, each on its own page
    EXPECT_TRUE(w.isVisible());         // the window stays open

    // Print: straight to the printer, here a PDF file, without any dialog.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nyilvantartas.pdf"));
    // Pointing the shared printer at a file makes printing produce a PDF. The name is cleared
    // afterwards so later prints do not reuse it.
    CurrentPrinter().setOutputFileName(pdf);
    QTest::mouseClick(w.findChild<TlfcButton*>("nyomtatas"), Qt::LeftButton);
    CurrentPrinter().setOutputFileName(QString());
    // The count is still 1: printing opened no preview.
    EXPECT_EQ(previews.size(), 1);
    // Over 1000 bytes shows that real pages were written, not just an empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// Printing without the preview that fails (here a PDF into a folder that does not exist) says so, with the
// message the preview's print button shows; a print that succeeds says nothing.
TEST_F(PrintWindows, APrintThatFailsIsAMessage) {
    // Collects the messages shown instead of displaying them, so the test can read their number,
    // kind and text.
    ScriptedMessages messages;
    QTemporaryDir dir;
    struct Case {
        QString file;
        bool fails;
    };
    // The first path lies under folders that do not exist, so writing it fails. The second lies
    // directly in the temporary folder.
    const Case cases[] = {{dir.filePath(QStringLiteral("nincs/ilyen/mappa/x.pdf")), true},
                          {dir.filePath(QStringLiteral("x.pdf")), false}};
    for (const Case& c : cases) {
        messages.shown.clear();
        CurrentPrinter().setOutputFileName(c.file);
        // The report is built from the "naptar" template for 2003 and sent straight to the
        // printer. The returned flag stays true even when the print itself fails.
        const bool built = JelentesFuttatasa(
            QStringLiteral("naptar"), QStringLiteral("próba"),
            [this](report::Report& r) { NaptarJelentes(*dm, r, 2003); }, NyomtatasCel::Nyomtatas, nullptr);
        CurrentPrinter().setOutputFileName(QString());
        EXPECT_TRUE(built);
        EXPECT_EQ(QFileInfo::exists(c.file), !c.fails) << c.file.toStdString();
        ASSERT_EQ(messages.shown.size(), c.fails ? 1u : 0u) << c.file.toStdString();
        if (c.fails) {
            // The failure is reported as message 11008, of the error kind.
            EXPECT_EQ(messages.shown.front().number, 11008);
            EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
        }
    }
}

TEST_F(PrintWindows, MissingTemplateIsAMessage) {
    // Removes the calendar template from the fixture's program folder so only that list loses its
    // template.
    ASSERT_TRUE(QFile::remove(folder.file("jelentes/naptar.zrj")));
    ScriptedMessages messages;
    AnswerModals();
    // With its template gone, the calendar list opens no preview. It shows one message naming the
    // missing file.
    ListaNyomtatasa(*dm, ListPrintout::CalendarYear, 2003, nullptr);
    EXPECT_TRUE(previews.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.front().text.contains("naptar.zrj"));
    // The fuel-price list still has its template and previews as one page.
    ListaNyomtatasa(*dm, ListPrintout::FuelPrices, 0, nullptr);
    EXPECT_EQ(previews, QList<int>{1});
}

// The refuelling screen's print: the month's refuellings previewed; without the template, a message.
TEST_F(PrintWindows, AMonthsRefuellingsArePreviewed) {
    // One refuelling in February 2002 gives the month something to print.
    sql("INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg) VALUES "
        "('12345676-1-42', 'ABC-123', '2002-02-10', 40, 16000)");
    ScriptedMessages messages;
    AnswerModals();
    // The refuelling print returns true on a preview. It leaves the current vehicle where it was.
    EXPECT_TRUE(TankolasokNyomtatasa(*dm, 2002, 2, nullptr));
    EXPECT_EQ(previews, QList<int>{1});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123");

    ASSERT_TRUE(QFile::remove(folder.file("jelentes/tankolasok.zrj")));
    // Without its template, the refuelling print returns false and opens no further preview. It
    // shows a message naming the file.
    EXPECT_FALSE(TankolasokNyomtatasa(*dm, 2002, 2, nullptr));
    EXPECT_EQ(previews.size(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.front().text.contains("tankolasok.zrj"));
}

TEST_F(PrintWindows, MasterDataWindowPresetsAndEnabling) {
    T_torzsadatok_nyomtatas w(*dm);
    bool ran = false;
    // The master-data window runs as a modal dialog itself, so its checks run inside the hook. Any
    // other dialog is rejected, except the preview, which AnswerModals answers before this lambda.
    AnswerModals([&](QDialog& d) {
        if (&d != &w) return int(QDialog::Rejected);
        ran = true;
        auto* gep = w.findChild<QCheckBox*>("gepjarmuvek");
        auto* par = w.findChild<QCheckBox*>("parameterek");
        EXPECT_TRUE(w.findChild<QRadioButton*>("osszes")->isChecked());
        EXPECT_TRUE(gep->isChecked());
        EXPECT_TRUE(par->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>("soforok")->isChecked());
        // While "osszes" is chosen, the company button is disabled but still shows the current
        // company's name.
        EXPECT_FALSE(w.findChild<TlfcButton*>("c_nev")->isEnabled());
        EXPECT_EQ(w.findChild<TlfcButton*>("c_nev")->Caption(), "Próba Kft");
        gep->setChecked(false);
        // Called directly so the enabling below reflects the changed ticks without waiting.
        w.idozito_esemeny();
        EXPECT_FALSE(par->isEnabled());
        // Unticking the vehicles disables the parameters box but keeps its tick.
        EXPECT_TRUE(par->isChecked()); // the tick stays
        gep->setChecked(true);
        // "torol" clears the ticks and "mind" sets all six.
        QTest::mouseClick(w.findChild<TlfcButton*>("torol"), Qt::LeftButton);
        EXPECT_FALSE(w.Valasztas().gepjarmuvek || w.Valasztas().korutak || w.Valasztas().allomasok);
        QTest::mouseClick(w.findChild<TlfcButton*>("mind"), Qt::LeftButton);
        const TorzsadatokValasztas all = w.Valasztas();
        EXPECT_TRUE(all.gepjarmuvek && all.parameterek && all.soforok && all.uticelok && all.korutak &&
                    all.allomasok);
        w.findChild<QRadioButton*>("aktualis")->setChecked(true);
        w.idozito_esemeny();
        EXPECT_TRUE(w.findChild<TlfcButton*>("c_nev")->isEnabled());
        // This preview is answered by AnswerModals' preview branch, which makes the one preview
        // counted below.
        QTest::mouseClick(w.findChild<TlfcButton*>("nyomtatasikep"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    // 13 is the preset that opens with all companies and the vehicles and parameters ticked.
    w.torzsadatok_nyomtatasa(13);
    EXPECT_TRUE(ran);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123"); // the current vehicle stays

    // The companies preset: all companies, no lists, the current-company choice given up.
    AnswerModals([&](QDialog&) { return int(QDialog::Rejected); });
    w.torzsadatok_nyomtatasa(1);
    const TorzsadatokValasztas v = w.Valasztas();
    EXPECT_TRUE(v.osszes);
    EXPECT_FALSE(v.gepjarmuvek || v.parameterek || v.soforok || v.uticelok || v.korutak || v.allomasok);
}

// The month lists show every month's whole name ("12. december", "9. September") and the lists' captions
// show whole, in Hungarian and after a switch to English; the range row stays inside the window and its
// parts do not overlap.
TEST_F(PrintWindows, RegisterWindowMonthListsShowWholeMonthNamesInEveryLanguage) {
    T_nyilvantartas_nyomtatas w(*dm);
    for (const char* language : {"magyar", "english"}) {
        SCOPED_TRACE(language);
        // The event is sent by hand because the window is not hosted by a main window that would
        // pass the switch on.
        ASSERT_TRUE(Languages().ChangeLanguage(QLatin1String(language)));
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&w, &changed);
        w.show();
        QWidget* previous = nullptr;
        // The range row's parts, listed from left to right: each must end at least 12 pixels
        // inside the window. Each must also start after the previous part ends.
        for (const char* name : {"ik_ev", "ik_ho", "nyil", "iz_ev", "iz_ho"}) {
            QWidget* part = w.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(part, nullptr) << name;
            EXPECT_LE(part->geometry().right(), w.width() - 12) << name;
            if (previous) {
                EXPECT_LT(previous->geometry().right(), part->geometry().left()) << name;
            }
            previous = part;
        }
        for (const char* name : {"ik_ev_", "ik_ho_", "iz_ev_", "iz_ho_"}) { // their captions too
            auto* caption = w.findChild<QLabel*>(QLatin1String(name));
            // A caption fits if its text's width in its own font is no more than the label's
            // width.
            EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width())
                << name;
        }
        for (const char* name : {"ik_ho", "iz_ho"}) {
            auto* list = w.findChild<TlfcComboBox*>(QLatin1String(name));
            const QFontMetrics metrics(list->font());
            // Every month's text, not only the ones listed for the current year, must fit the
            // combo's text area.
            for (int month = 1; month <= 12; ++month)
                EXPECT_LE(metrics.horizontalAdvance(HonapElem(month)), list->TextRect().width())
                    << name << " " << HonapElem(month).toStdString();
        }
        w.hide();
    }
    EXPECT_GE(w.width(), 390);
}
