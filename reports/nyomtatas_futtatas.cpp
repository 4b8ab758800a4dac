/*
 * Runs one report from start to end and wraps the fixed printouts in it. JelentesFuttatasa owns a
 * report on its stack for one call. It loads the named template and title with today's date, then
 * hands the report to the caller's build routine. Finally it either opens the preview or prints
 * without a dialog. The other functions only supply the template name, the title and a routine
 * that fills the report from the data module.
 */
#include "reports/nyomtatas_futtatas.h"

#include "controls/lfcDataControls.h"
#include "datastore/adatmodul.h"
#include "datastore/nyomtatvanyok.h"
#include "engine/report/Report.h"
#include "reports/ARPreviewForm.h"
#include "reports/ReportPrinting.h"
#include "screens/torzs_kepernyo.h"
#include "services/lfcDialogs.h"

#include <QDate>

bool JelentesFuttatasa(const QString& name, const QString& title,
                       const std::function<void(report::Report&)>& build, NyomtatasCel cel, QWidget* owner) {
    report::Report r;
    if (!JelentesInditasa(r, name, title, QDate::currentDate())) {
        // A template that cannot be loaded ends the run before the build routine is called.
        ShowMessageText(TemplateErrorMessage(r.Error(), JelentesSablon(name)), TMessageKind::mkError);
        return false;
    }
    try {
        build(r);
    } catch (const std::exception& e) {
        ReportDataError(e);
        return false;
    }
    if (cel == NyomtatasCel::Elonezet)
        PreviewReport(r, owner);
    else if (!PrintReport(r))
        ShowMessageNumber(kUzenetNyomtatasHiba, TMessageKind::mkError); // as the preview's print button says
    // A failed print is reported with a message but still returns true, because the report was
    // built.
    return true;
}

void ListaNyomtatasa(T_adatmodul& dm, ListPrintout list, int year, QWidget* owner) {
    // Any other list value prints the calendar; the year is used only there.
    if (list == ListPrintout::FuelPrices) {
        JelentesFuttatasa(
            QStringLiteral("uzemanyagarak"), QStringLiteral("ZETU -> ÜZEMANYAGÁRAK"),
            [&dm](report::Report& r) { UzemanyagarakJelentes(r, dm.a_uzemanyagarak); },
            NyomtatasCel::Elonezet, owner);
    } else {
        JelentesFuttatasa(
            QStringLiteral("naptar"), QStringLiteral("ZETU -> NAPTÁR"),
            [&dm, year](report::Report& r) { NaptarJelentes(dm, r, year); }, NyomtatasCel::Elonezet, owner);
    }
}

bool TankolasokNyomtatasa(T_adatmodul& dm, int year, int month, QWidget* owner) {
    return JelentesFuttatasa(
        QStringLiteral("tankolasok"), QStringLiteral("ZETU -> TANKOLÁSOK"),
        [&dm, year, month](report::Report& r) { TankolasokJelentes(dm, r, year, month); },
        NyomtatasCel::Elonezet, owner);
}
