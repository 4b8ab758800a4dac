// The trip register from the command line: lists, totals, printouts, CSV transfer and backups on the same
// data folder.
#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <cstdio>

// Standard error carries the program's own one-line messages: the toolkit's notes (such as a missing
// runtime folder offscreen) are left out unless ZETU_CLI_DEBUG is set.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("ZETU_CLI_DEBUG"))
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int main(int argc, char** argv) {
    qInstallMessageHandler(toolkitMessage);
    // the printouts paint text: a GUI application, offscreen unless a platform is asked for
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zetu_cli"));
    return RunCli(QCoreApplication::arguments());
}
