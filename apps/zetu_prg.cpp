// The trip register: the data module's creation does the start-up; the loop runs until the main window closes.
#include "apps/PlainMessages.h"
#include "apps/ProgramInditas.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zetu_prg"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(konstansok::PROGRAM_CIM));
    PlainMessages messages;
    SetMessagePresenter(&messages);

    int rc = 0;
    {
        T_adatmodul adatmodul_;
        ProgramInditas lepesek;
        if (adatmodul_.Letrehozas(lepesek) && lepesek.MainWindow()) {
            lepesek.MainWindow()->show();
            rc = QApplication::exec();
        }
        lepesek.DestroyScreens();
        adatmodul_.Megszuntetes(lepesek);
    }
    SetMessagePresenter(nullptr);
    return rc;
}
