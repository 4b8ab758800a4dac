// The trip register: the data module's creation does the start-up; the loop runs until the main window closes.
#include "apps/ProgramInditas.h"
#include "controls/TlfcFileDialogPresenter.h"
#include "controls/TlfcMessagePresenter.h"
#include "controls/lfcControls.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "mainwindow/zetu.h"
#include "services/szin_rutinok.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zetu_prg"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(konstansok::PROGRAM_CIM));
    TlfcMessagePresenter messages;
    SetMessagePresenter(&messages);
    TlfcFileDialogPresenter files;
    SetFileDialogPresenter(&files);
    SetSchemeColorsHandler(SetCurrentColors);

    int rc = 0;
    {
        // The data module and the steps live in this block, so both are gone before the presenters
        // and the colour handler are cleared below.
        T_adatmodul adatmodul_;
        ProgramInditas lepesek(adatmodul_);
        // The event loop runs only if start-up succeeded and left a main window; otherwise rc
        // stays 0.
        if (adatmodul_.Letrehozas(lepesek) && lepesek.MainWindow()) {
            lepesek.MainWindow()->show();
            rc = QApplication::exec();
        }
        // Runs even when start-up failed, so any screens already made are destroyed before
        // Megszuntetes tears down the data module they refer to.
        lepesek.DestroyScreens();
        adatmodul_.Megszuntetes(lepesek);
    }
    SetSchemeColorsHandler({});
    SetFileDialogPresenter(nullptr);
    SetMessagePresenter(nullptr);
    return rc;
}
