#pragma once
#include "wizard/varazslo_folyamat.h"
#include "wizard/varazslo_kepek.h"

#include <QDialog>
#include <QFont>
#include <QTimer>
#include <functional>

class QGridLayout;
class QLabel;
class QRadioButton;
class QTextBrowser;
class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;
class TlfcLabel;
class TlfcPanel;
class TlfcwwDBGrid;
namespace db {
class DataSource;
class Table;
} // namespace db

// One page of the setup wizard: a borderless 600 x 400 window on top of the main window with a frame
// without caption buttons, its picture `kep`, its explanation `szoveg` (the language's rich text named
// after the form), a separator `v1` and the buttons `vissza` (Back, entry pages only), `elore` (Next,
// Enter) and `megsem` (Cancel, Esc). Next closes the page with mrYes, Back with mrNo, Cancel with
// mrCancel; a page does its storing or discarding first and may keep itself open. The page's own controls
// go into `Terulet()`, between the explanation and the separator; the buttons follow them in the tab order.
// Each showing starts with the focus on the page's first control (KezdoFokusz: an input, `igen`, the list)
// or on Next, so Enter presses Next until the user tabs onto another button. An entry page has a status
// line `allapot` above the separator that names the input Next still waits for.
class T_varazslo_lap : public QDialog {
    Q_OBJECT
public:
    T_varazslo_lap(T_adatmodul& dm, const QString& name, int frameTag, VarazsloKep picture, bool back,
                   int textHeight, QWidget* parent);
    ~T_varazslo_lap() override;

    // The enabling of the page's controls: the 25 ms timer runs it while the page shows.
    virtual void idozito_esemeny() {}

    void elore_click();
    void vissza_click();
    void megsem_click();
    void reject() override; // closing by any other way is Cancel

protected:
    void showEvent(QShowEvent* event) override;
    // What the page does when shown (after the colours, the texts and the explanation).
    virtual void ablak_megjelenese() {}
    // Where the focus starts each time the page shows.
    virtual QWidget* KezdoFokusz() const;
    // An entry page's timer: Next is enabled when every required input is done, and the status line says
    // which one is not.
    void Kitoltve(const std::vector<std::pair<QWidget*, Kitoltes>>& bevitelek);
    // The caption of an input as its label (named after it plus "_") shows it, without accelerator marks.
    QString Felirat(const QWidget* input) const;
    // Next, Back, Cancel: what the page stores or discards. False keeps the page open.
    virtual bool elore_lepes() { return true; }
    virtual void vissza_lepes() {}
    virtual void megsem_lepes() {}

    QWidget* Terulet() const { return terulet_; }
    // A grid of labels and inputs in the page's area, two pairs to a row.
    QGridLayout* Racs();
    // Names an input and puts it with its label (named after it plus "_", Tag) at a row of the grid,
    // column 0 or 1 of the two pairs, spanning both when span is 2; a unit stands after the input.
    void Helyez(QWidget* input, const QString& name, int tag, int row, int column, int span = 1,
                const QString& unit = QString());
    // Runs a data action; a database error shows its translated message. False when it failed.
    bool Run(const std::function<void()>& action, int uniqueKeyMessage = 0);

    T_adatmodul& dm;
    TlfcFormPanel* ablak;
    QLabel* kep;
    QTextBrowser* szoveg;
    TlfcPanel* v1;
    TlfcButton* vissza = nullptr;
    TlfcButton* elore;
    TlfcButton* megsem;
    TlfcLabel* allapot = nullptr; // entry pages only
    QTimer idozito;

private:
    void gombokAVegere();

    QWidget* terulet_;
    QGridLayout* racs_ = nullptr;
    bool sorrend_ = false; // the tab order is set
};

// A question page: "another one?" with Yes/No and the list of the rows stored so far. Next and Cancel only.
class T_varazslo_kerdes : public T_varazslo_lap {
    Q_OBJECT
public:
    T_varazslo_kerdes(T_adatmodul& dm, const QString& name, int frameTag, VarazsloKep picture,
                      int questionTag, int listTag, db::DataSource* source, const QStringList& columns,
                      QWidget* parent);
    bool Igen() const;

protected:
    void ablak_megjelenese() override;
    QWidget* KezdoFokusz() const override;

    TlfcLabel* kerdes_;
    QRadioButton* igen;
    QRadioButton* nem;
    TlfcLabel* lista_;
    TlfcwwDBGrid* lista;
};

// The wizard's Courier-style button and label font.
QFont VarazsloBetu(int pixelSize = 13);
