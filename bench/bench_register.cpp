// The register screen on the benchmark data set, shown offscreen: a month switch with its repaint, a typed
// destination settlement until distance, destination and totals are shown, a 10-leg round trip inserted,
// and whole rows typed by simulated keystrokes. All in wall-clock time.
#include "DataSet.h"

#include "controls/TlfcComboBox.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/Statement.h"
#include "screens/nyilvantartas.h"
#include "screens/tankolasok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Answers every question with yes and every modal window with cancel.
class Yes : public MessagePresenter {
public:
    bool Present(const TShownMessage&) override { return true; }
};

struct Register {
    Yes yes;
    std::unique_ptr<T_adatmodul> dm = std::make_unique<T_adatmodul>();
    std::unique_ptr<T_nyilvantartas> screen;
    QString from, to; // a pair with a stored distance
    Register() {
        SetMessagePresenter(&yes);
        SetModalHandler([](QDialog&) { return 0; });
        Languages().LoadLanguageFile(QStringLiteral(ZETU_LANGUAGE_FILE));
        if (!OpenDatabaseIn(*dm, DataSet::work())) throw std::runtime_error("data set does not open");
        {
            db::Statement st(dm->adatok.handle(), "SELECT a.t_telepules, b.t_telepules FROM tavolsagok JOIN telepulesek a "
                                                  "ON a.t_id = v_t_id_a JOIN telepulesek b ON b.t_id = v_t_id_b "
                                                  "WHERE v_t_id_a <> v_t_id_b LIMIT 1");
            st.step();
            from = st.column(0).toString();
            to = st.column(1).toString();
        }
        dm->adatok.execute(QStringLiteral("INSERT INTO uticelok (u_c_adoszam, u_cel, u_telepules) VALUES ('%1', 'Cél', '%2')")
                               .arg(DataSet::companyTaxNumber(7), to));
        dm->OpenCursors();
        dm->a_cegek.locate("c_adoszam", DataSet::companyTaxNumber(7));
        dm->a_gepjarmuvek.locate("g_rendszam", DataSet::plate(7, 3));
        screen = std::make_unique<T_nyilvantartas>(*dm);
        screen->resize(1000, 700);
        TranslateForm(screen.get());
        screen->show();
        QApplication::setActiveWindow(screen.get());
        (void)QTest::qWaitForWindowExposed(screen.get());
        year(2020);
    }
    // Keystrokes go to the register's window again (another screen shown meanwhile took the activation).
    void activate() {
        QApplication::setActiveWindow(screen.get());
        screen->activateWindow();
    }
    void year(int y) { screen->findChild<TlfcwwDBSpinEdit*>(QStringLiteral("n_ev"))->SetValue(y); }
    void month(int m) {
        auto* box = screen->findChild<TlfcComboBox*>(QStringLiteral("n_ho"));
        box->setCurrentIndex(m - 1);
        emit box->activated(m - 1);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void type(const QString& s) {
        for (QChar c : s) // accented letters too: their key codes are their capitals' code points
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
};

Register& reg() {
    static Register r;
    return r;
}

// The month's 84 rows, day list, calendar and totals, and the whole screen painted.
void BM_RegisterMonthSwitch(benchmark::State& state) {
    Register& r = reg();
    r.year(2020);
    int i = 0;
    for (auto _ : state) {
        r.month(1 + i++ % 12);
        r.screen->repaint();
    }
    state.counters["rows"] = double(r.dm->a_nyilvantartas.recordCount());
}

// The refuelling screen's month switch: the month's refuellings, their reconciliation from January (the
// register's monthly totals month by month), the totals bar and the whole screen painted.
void BM_RefuellingMonthSwitch(benchmark::State& state) {
    Register& r = reg();
    T_tankolasok screen(*r.dm);
    screen.resize(1000, 700);
    TranslateForm(&screen);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    screen.findChild<TlfcwwDBSpinEdit*>(QStringLiteral("n_ev"))->SetValue(2020);
    auto* box = screen.findChild<TlfcComboBox*>(QStringLiteral("n_ho"));
    int i = 0;
    for (auto _ : state) {
        const int m = i++ % 12;
        box->setCurrentIndex(m);
        emit box->activated(m);
        screen.repaint();
    }
    state.counters["rows"] = double(r.dm->a_tankolasok.recordCount());
}

// A new row with its from settlement; the destination settlement typed into its cell and taken with Tab:
// the distance and destination rules run, the totals are refreshed and the screen painted.
void BM_RegisterTypeDestination(benchmark::State& state) {
    Register& r = reg();
    r.activate();
    r.year(2020);
    r.month(6);
    r.dm->a_nyilvantartas.append();
    r.dm->a_nyilvantartas.setValue("n_honnan", r.from);
    r.screen->idozito_esemeny(); // what the screen's timer does
    auto* grid = r.screen->findChild<QAbstractItemView*>(QStringLiteral("nyilvantartas"));
    const QString prefix = r.to.left(r.to.size() - 1), last = r.to.right(1);
    for (auto _ : state) {
        state.PauseTiming();
        r.dm->a_nyilvantartas.setValue("n_hova", QVariant());
        r.dm->a_nyilvantartas.setValue("n_cel", QVariant());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 3));
        Register::type(prefix);
        state.ResumeTiming();
        Register::type(last);
        Register::key(Qt::Key_Tab);
        r.screen->OsszesitesFrissitese();
        r.screen->repaint();
    }
    if (r.dm->a_nyilvantartas.asInteger("n_tavolsag") == 0 || r.dm->a_nyilvantartas.asString("n_cel").isEmpty())
        state.SkipWithError("the rules did not fill the row");
    grid->setFocus();
    Register::key(Qt::Key_Escape); // the row is given up as a user gives it up
}

// A stored 10-leg round trip inserted on a day, with the totals refreshed.
void BM_RegisterInsertRoundTrip(benchmark::State& state) {
    Register& r = reg();
    r.year(2020);
    r.month(7);
    T_adatmodul& dm = *r.dm;
    if (!dm.a_korutnevek.locate("kn_nev", QStringLiteral("Tíz állomás"))) { // made by the first run
        dm.a_korutnevek.append();
        dm.a_korutnevek.setValue("kn_nev", QStringLiteral("Tíz állomás"));
        dm.a_korutnevek.post();
        for (int i = 0; i < 10; ++i) {
            dm.a_korutak.append();
            dm.a_korutak.setValue("k_honnan", DataSet::settlement(i));
            dm.a_korutak.setValue("k_hova", DataSet::settlement(i + 1));
            dm.a_korutak.setValue("k_tavolsag", 10 + i);
            dm.a_korutak.post();
        }
    }
    if (dm.a_korutak.recordCount() != 10) state.SkipWithError("the round trip has not ten legs");
    const QString others = QStringLiteral("nyilvantartasok WHERE n_g_rendszam = '%1' AND n_ev = 2020 AND n_ho = 7 AND n_nap = 31")
                               .arg(DataSet::plate(7, 3));
    for (auto _ : state) {
        InsertRoundTripLegs(dm, 31);
        r.screen->OsszesitesFrissitese();
        state.PauseTiming();
        dm.adatok.execute("DELETE FROM " + others);
        dm.a_nyilvantartas.refresh();
        state.ResumeTiming();
    }
}

// Whole rows typed as a user types them into an empty month (Alt+J, day, Tab, there and back, the two
// settlements, Alt+M); one iteration is one row.
void BM_RegisterKeyboardRow(benchmark::State& state) {
    Register& r = reg();
    r.activate();
    r.year(2026);
    r.month(1);
    // every run (repetition) types into the same empty month
    r.dm->adatok.execute(
        QStringLiteral("DELETE FROM nyilvantartasok WHERE n_c_adoszam = '%1' AND n_g_rendszam = "
                       "'%2' AND n_ev = 2026 AND n_ho = 1")
            .arg(DataSet::companyTaxNumber(7), DataSet::plate(7, 3)));
    r.dm->a_nyilvantartas.refresh();
    if (!r.dm->a_nyilvantartas.isEmpty()) state.SkipWithError("the month is not empty");
    r.screen->idozito_esemeny();
    r.screen->findChild<QWidget*>(QStringLiteral("uj"))->setFocus(); // an empty month: the grid is off
    int i = 0;
    for (auto _ : state) {
        Register::key(Qt::Key_J, Qt::AltModifier);
        Register::type(QString::number(1 + i++ % 28));
        Register::key(Qt::Key_Tab);
        Register::key(Qt::Key_Tab);
        Register::type(r.from.left(r.from.size() - 1));
        Register::key(Qt::Key_Tab);
        Register::type(r.to);
        Register::key(Qt::Key_Tab);
        Register::key(Qt::Key_M, Qt::AltModifier);
    }
    if (r.dm->a_nyilvantartas.recordCount() != int(state.iterations()))
        state.SkipWithError("not every row was stored");
}

} // namespace

BENCHMARK(BM_RegisterMonthSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefuellingMonthSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterTypeDestination)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterInsertRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterKeyboardRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(84);

