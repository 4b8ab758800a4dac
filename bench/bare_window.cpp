// The reference for start-up time: a bare Qt program that shows one window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("BARE WINDOW"));
    w.resize(630, 460);
    w.show();
    return QApplication::exec();
}
