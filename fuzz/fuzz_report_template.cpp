// Report templates: any bytes must load or be refused without a crash; a loaded one must fill, lay out
// and paint.
#include "engine/report/Report.h"
#include "engine/report/ReportExport.h"

#include <QGuiApplication>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_report_template";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    report::TemplateResult result =
        report::ParseTemplate(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!result.report) {
        (void)result.error.Describe();
        return 0;
    }
    // Font families stay fixed: every new family name would only grow fontconfig's caches, which the
    // leak checker reports.
    for (report::TemplateBand& band : result.report->bands)
        for (report::TemplateCell& cell : band.cells) cell.style.family = QStringLiteral("DejaVu Sans");
    report::Report r;
    const std::vector<report::TemplateBand> bands = result.report->bands;
    r.SetTemplate(std::move(*result.report));
    r.SetValue(QStringLiteral("x"), 12);
    QSet<QString> added;
    for (const report::TemplateBand& band : bands) {
        if (added.contains(band.name.toCaseFolded())) continue;
        added.insert(band.name.toCaseFolded());
        r.AddBands(band.name);
        r.PageBreakBeforeNextBand();
    }
    r.Cell(INT32_MAX, 3).SetValue(1);
    (void)report::RenderPageImage(r, r.PageCount() - 1, 10);
    return 0;
}
