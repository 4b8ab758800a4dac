// The maintenance tool: repairs or optimises every table of the trip register's data folder.
#include "controls/TlfcMessagePresenter.h"
#include "maintenance/karbantarto.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zetu_kar"));
    QApplication::setApplicationDisplayName(QString::fromUtf8("ZETU - KARBANTARTÓ"));
    TlfcMessagePresenter messages;
    SetMessagePresenter(&messages);
    int rc;
    {
        T_karbantarto window;
        window.show();
        rc = QApplication::exec();
    }
    SetMessagePresenter(nullptr);
    return rc;
}
