// The maintenance tool: repairs or optimises every table of the trip register's data folder.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zetu_kar"));
    QMainWindow w;
    w.setObjectName(QStringLiteral("T_karbantarto"));
    w.setWindowTitle(QString::fromUtf8("zetu - karbantartó"));
    w.setCentralWidget(new QLabel(QString::fromUtf8("zetu - karbantartó"), &w));
    w.resize(480, 320);
    w.show();
    return QApplication::exec();
}
