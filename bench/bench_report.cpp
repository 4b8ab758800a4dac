// The report engine on a register-like report of 1,000 rows (about 30 A4 pages): building and laying it
// out (its route and driver cells wrap, as the register's do), each export, and turning a page in the
// preview's page view.
#include "engine/report/Report.h"
#include "engine/report/ReportExport.h"
#include "reports/TARPreview.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* kTemplate = R"zrj(zrj 1
page size=A4 orientation=portrait margins=15,15,15,15
font family="DejaVu Sans" size=9
band name=header height=14
  cell width=110 text="ZETU -> NYILVÁNTARTÁS" size=16 bold=yes
  cell width=70 text="Nyomtatva: {nyomtatva}" align=right size=8 italic=yes
end
band name=sor height=8.5
  cell width=25 value=n_datum frame=LTRB
  cell width=75 value=n_honnan frame=LTRB wrap=yes
  cell width=20 value=n_tavolsag frame=LTRB align=right
  cell width=20 value=n_szorzo frame=LTRB align=right
  cell width=40 value=n_sofor frame=LTRB wrap=yes
end
)zrj";

std::unique_ptr<report::Report> Build() {
    auto r = std::make_unique<report::Report>();
    r->SetTemplate(*report::ParseTemplate(kTemplate).report);
    r->SetTitle(QStringLiteral("ZETU -> NYILVÁNTARTÁS"));
    r->SetValue(QStringLiteral("nyomtatva"), QDate(2026, 12, 15));
    r->AddBands(QStringLiteral("header"));
    for (int i = 0; i < 1000; ++i) {
        r->SetValue(QStringLiteral("n_datum"), QDate(2026, 1 + i % 12, 1 + i % 28));
        r->SetValue(QStringLiteral("n_honnan"),
                    i % 5 == 0
                        ? QStringLiteral("Jászfelsőszentgyörgy - Hódmezővásárhely - Jászfelsőszentgyörgy")
                    : i % 2 ? QStringLiteral("Győr - Mosonmagyaróvár - Győr")
                            : QStringLiteral("Győr - Sopron"));
        r->SetValue(QStringLiteral("n_tavolsag"), 40 + i % 200);
        r->SetValue(QStringLiteral("n_szorzo"), i % 3 ? 0.0 : 10.0);
        r->SetValue(QStringLiteral("n_sofor"), QStringLiteral("Kovács Lőrinc"));
        r->AddBands(QStringLiteral("sor"));
    }
    r->Layout();
    return r;
}

void BM_BuildAndLayout(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) pages = Build()->PageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BuildAndLayout)->Unit(benchmark::kMillisecond);

using ExportFunction = report::ExportResult (*)(report::Report&, const QString&, const report::Progress&);

void BM_Export(benchmark::State& state, ExportFunction run, const char* name) {
    auto r = Build();
    QTemporaryDir dir;
    for (auto _ : state) {
        const report::ExportResult result = run(*r, dir.filePath(QString::fromLatin1(name)), {});
        if (!result.ok) state.SkipWithError("export failed");
    }
}

report::ExportResult Jpeg(report::Report& r, const QString& f, const report::Progress& p) {
    return report::ExportJpeg(r, f, p);
}
// The JPEG pages are rendered on every core: wall-clock time, and the processor time of every thread.
BENCHMARK_CAPTURE(BM_Export, jpeg, &Jpeg, "ki.jpg")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, html, &report::ExportHtml, "ki.htm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, xlsx, &report::ExportXlsx, "ki.xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, pdf, &report::ExportPdf, "ki.pdf")->Unit(benchmark::kMillisecond);

// A page turn: the view moves to the next page and paints it at once, at fit-page and at 100 %.
void BM_PageTurn(benchmark::State& state) {
    auto r = Build();
    TARPreview view;
    view.resize(1280, 900);
    view.SetReport(r.get());
    view.show();
    if (state.range(0) == 0) view.FitPage();
    else view.SetZoom(100);
    int page = 1;
    for (auto _ : state) {
        page = page % view.PageCount() + 1;
        view.SetCurrentPage(page);
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
}
BENCHMARK(BM_PageTurn)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

