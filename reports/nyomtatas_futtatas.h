#pragma once
#include <QString>
#include <functional>

class QWidget;
class T_adatmodul;
enum class ListPrintout;
namespace report {
class Report;
}

// How a print window ends its work: the preview window, or the printer without a dialog.
enum class NyomtatasCel { Elonezet, Nyomtatas };

// One printout from start to end: a fresh report with the template of that name and the title, filled by
// the routine, then previewed or printed, and freed. A template that cannot be loaded, an error while
// building and a print that fails reach the user as a message. True when the report was built.
bool JelentesFuttatasa(const QString& name, const QString& title,
                       const std::function<void(report::Report&)>& build, NyomtatasCel cel, QWidget* owner);

// A month's refuellings of the current company's current vehicle with the fuel reconciliation (template
// "tankolasok"), previewed above the owner. True when the report was built.
bool TankolasokNyomtatasa(T_adatmodul& dm, int year, int month, QWidget* owner);

// The fuel price list (the data module's fuel price table) and one year's calendar, previewed.
void ListaNyomtatasa(T_adatmodul& dm, ListPrintout list, int year, QWidget* owner);
