// The trip register from the command line: lists, totals and CSV transfer on the same data folder.
#include "cli/CliCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zetu_cli"));
    return RunCli(QCoreApplication::arguments());
}
