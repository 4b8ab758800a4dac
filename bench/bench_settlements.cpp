// The country's settlements of the delivered database (3,178 rows): the list ordered through the Hungarian
// collation beside the same list in byte order, as a query and as the cursor the screens read, the
// settlement drop-down opened with two letters typed, and the opening of the data module's cursors (the
// data part of the start-up) beside the same on an empty settlements table. All in wall-clock time.
#include "controls/TlfcwwDBLookupCombo.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/Statement.h"
#include "engine/db/Table.h"
#include "screens/bevitelek.h"
#include "zetu_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Delivered {
    QTemporaryDir dir;
    std::unique_ptr<T_adatmodul> dm = std::make_unique<T_adatmodul>();
    std::unique_ptr<TlfcwwDBLookupCombo> place;
    Delivered() {
        const QString from = QStringLiteral(ZETU_BIN_DIR "/adat.ures/adatok.zdb");
        if (!QFile::copy(from, dir.filePath(QStringLiteral("adatok.zdb"))) ||
            !OpenDatabaseIn(*dm, dir.path()))
            throw std::runtime_error("the delivered database does not open");
        dm->OpenCursors();
        // A company being entered, as on the companies screen and the wizard's first page.
        dm->a_cegek.append();
        place = std::make_unique<TlfcwwDBLookupCombo>();
        place->SetDataSource(&dm->s_cegek);
        place->SetDataField(QStringLiteral("c_telepules"));
        SetSettlementInput(place.get(), *dm);
        place->resize(200, 21);
        place->show();
        place->setFocus();
    }
};

Delivered& delivered() {
    static Delivered d;
    return d;
}

void query(benchmark::State& state, const char* sql) {
    db::Statement st(delivered().dm->adatok.handle(), QString::fromLatin1(sql));
    for (auto _ : state) {
        int rows = 0;
        while (st.step()) {
            benchmark::DoNotOptimize(st.column(2));
            ++rows;
        }
        st.reset();
        if (rows != 3178) state.SkipWithError("not the delivered settlements");
    }
}

void BM_QueryByteOrder(benchmark::State& state) {
    query(state, "SELECT rowid, t_id, t_telepules, t_megye FROM telepulesek ORDER BY t_telepules, rowid");
}

void BM_QueryCollated(benchmark::State& state) {
    query(state,
          "SELECT rowid, t_id, t_telepules, t_megye FROM telepulesek ORDER BY t_telepules COLLATE hu, rowid");
}

// The list as a screen opens it: every row read into the cursor.
void list(benchmark::State& state, bool collated) {
    db::Table t(delivered().dm->adatok, QStringLiteral("telepulesek"), QStringLiteral("lista"));
    t.setIndexFieldNames(QStringLiteral("t_telepules"));
    if (collated) t.setOrderCollation(QStringLiteral("t_telepules"), QStringLiteral("hu"));
    for (auto _ : state) {
        t.open();
        benchmark::DoNotOptimize(t.recordCount());
        t.close();
    }
}

void BM_ListByteOrder(benchmark::State& state) {
    list(state, false);
}

void BM_ListCollated(benchmark::State& state) {
    list(state, true);
}

// The drop-down opened and two letters typed: the list shows, and the first match of each keystroke is
// found and marked. "Zs" is near the end of the list, the longest walk.
void BM_DropDownTwoLetters(benchmark::State& state) {
    TlfcwwDBLookupCombo& place = *delivered().place;
    for (auto _ : state) {
        place.ShowPopup();
        QTest::keyClicks(&place, QStringLiteral("Zs"));
        state.PauseTiming();
        if (place.text() != QStringLiteral("Zsadány")) state.SkipWithError("the search did not find Zsadány");
        place.HidePopup();
        place.setText(QString());
        state.ResumeTiming();
    }
}

// The data folder opened and every cursor of the data module opened, as the start-up does.
void openCursors(benchmark::State& state, bool withSettlements) {
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(ZETU_BIN_DIR "/adat.ures/adatok.zdb"),
                dir.filePath(QStringLiteral("adatok.zdb")));
    if (!withSettlements) {
        T_adatmodul dm;
        if (!OpenDatabaseIn(dm, dir.path())) state.SkipWithError("the delivered database does not open");
        dm.adatok.execute(QStringLiteral("DELETE FROM telepulesek"));
        CloseDatabase(dm);
    }
    for (auto _ : state) {
        T_adatmodul dm;
        if (!OpenDatabaseIn(dm, dir.path())) state.SkipWithError("the database does not open");
        dm.OpenCursors();
        benchmark::DoNotOptimize(dm.a_telepulesek.recordCount());
        CloseDatabase(dm);
    }
}

void BM_StartupCursorsDelivered(benchmark::State& state) {
    openCursors(state, true);
}

void BM_StartupCursorsEmptySettlements(benchmark::State& state) {
    openCursors(state, false);
}

} // namespace

BENCHMARK(BM_QueryByteOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryCollated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListByteOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListCollated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropDownTwoLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupCursorsDelivered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupCursorsEmptySettlements)->Unit(benchmark::kMillisecond);
