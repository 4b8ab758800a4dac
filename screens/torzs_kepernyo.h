#pragma once
#include "screens/engedelyezes.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QGridLayout;
class QVBoxLayout;
class T_adatmodul;
class TlfcButton;
class TlfcLabel;
class TlfcPanel;
class TlfcwwDBGrid;
namespace db {
class DataSource;
}

// The common pattern of the master-data screens: a borderless form whose Tag names its caption, a
// background panel `hatter` with an optional company button `c_nev`, a read-only grid with its label, the
// buttons uj, ment, torol and nyomtat, separators and the bound inputs of the current row, each with its
// label named after it plus "_". A 25 ms timer re-applies the enabling; OnShow translates the grid titles
// and sets the company button's caption. Screens add their inputs and state only their differences.
class T_torzs_kepernyo : public QWidget {
    Q_OBJECT
public:
    T_torzs_kepernyo(T_adatmodul& dm, const QString& name, int tag, QWidget* parent = nullptr);
    ~T_torzs_kepernyo() override;

    // The enabling handler, also run by New before the focus moves.
    virtual void idozito_esemeny() = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    virtual void ablak_megjelenese();
    virtual void ablak_eltunese() {}

    // Builders, in the order the screen shows them.
    TlfcButton* addCompanyButton(int tag);
    TlfcwwDBGrid* addGrid(const QString& name, int tag, db::DataSource* source, const QStringList& columns);
    void addStandardButtons(int ujTag, int mentTag, int nyomtatTag, int torolTag);
    void addSeparator(const QString& name);
    // An input with its label in the next row of the input area: column 0 or 1 of the two, or 2 for both;
    // a unit, when given, stands after the input.
    template <typename Control>
    Control* addInput(const QString& name, int tag, const QString& field, int column = 0,
                      const QString& unit = QString());
    void placeInput(QWidget* input, const QString& name, int tag, int column, const QString& unit = QString());
    QGridLayout* Inputs() const { return inputs_; }
    QVBoxLayout* Body() const { return body_; }

    // Runs a data action; an error of the database reaches the user as a translated message and the row
    // keeps its state. False when it failed.
    bool Run(const std::function<void()>& action, int uniqueKeyMessage = 0);
    void SetCompanyCaption();
    void ChooseCompany();
    void ApplyStandard(const StandardEnabling& e);

    T_adatmodul& dm;
    TlfcPanel* hatter = nullptr;
    TlfcButton* c_nev = nullptr;
    TlfcLabel* lista_ = nullptr;
    TlfcwwDBGrid* lista = nullptr;
    TlfcButton* uj = nullptr;
    TlfcButton* ment = nullptr;
    TlfcButton* torol = nullptr;
    TlfcButton* nyomtat = nullptr;
    QTimer idozito;
    db::DataSource* inputSource = nullptr; // what addInput binds to

private:
    QVBoxLayout* body_ = nullptr;
    QGridLayout* inputs_ = nullptr;
    int rows_[2] = {0, 0};
};

// A button of a screen's button rows: 100 x 25, named and tagged.
TlfcButton* ScreenButton(QWidget* parent, const char* name, int tag);

// The master-data print dialog, once it exists: the Print buttons call it with their preset of choices.
void SetMasterDataPrintHandler(std::function<void(int preset)> handler);
void PrintMasterData(int preset);
// The register printout window, once it exists (one call point).
void SetRegisterPrintHandler(std::function<void()> handler);
void PrintRegister();
// The refuellings of a month of the current vehicle, through the preview (one call point).
void SetRefuellingPrintHandler(std::function<void(int year, int month)> handler);
void PrintRefuellings(int year, int month);
// The two lists printed without that dialog: the fuel price list and one year's calendar of non-working days.
enum class ListPrintout { FuelPrices, CalendarYear };
void SetListPrintHandler(std::function<void(ListPrintout list, int year)> handler);
void PrintList(ListPrintout list, int year = 0);

// Shows the translated message for a database error: a second key value (the screen's own message when
// it names one), a failed write, or the engine's own text for anything else.
void ShowSaveError(const std::exception& error, int uniqueKeyMessage = 0);
template <typename Control>
Control* T_torzs_kepernyo::addInput(const QString& name, int tag, const QString& field, int column,
                                   const QString& unit) {
    auto* c = new Control(nullptr);
    c->SetDataSource(inputSource);
    c->SetDataField(field);
    placeInput(c, name, tag, column, unit);
    return c;
}
