// Peak resident memory beside the times: the trip register after every screen has been shown on the
// benchmark data set, and the command-line fleet month (every vehicle's June 2020 to a PDF) run as a
// child. Prints one line each; the bar is 100 MB. Run from anywhere after a build: build/bench/bench_memory
#include "DataSet.h"

#include "apps/ProgramInditas.h"
#include "controls/lfcModal.h"
#include "datastore/adatmodul.h"
#include "mainwindow/kepernyok.h"
#include "mainwindow/zetu.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Questions are answered No, so that no screen changes the data; other messages are shown on stderr.
class No : public MessagePresenter {
public:
    bool Present(const TShownMessage& m) override {
        if (m.kind != TMessageKind::mkQuestion) std::fprintf(stderr, "%s\n", qPrintable(m.text));
        return false;
    }
};

double Megabytes(long kilobytes) {
    return double(kilobytes) / 1024.0;
}

// A program folder beside the built one: its delivered folders and texts, a settings file naming the data.
bool MakeProgramFolder(const QString& dir, const QString& data) {
    const QDir bin(QStringLiteral(ZETU_BIN_DIR));
    for (const QFileInfo& f : bin.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (f.isDir() ? f.fileName() != QLatin1String("adat") : f.suffix() == QLatin1String("rtf"))
            if (!QFile::link(f.absoluteFilePath(), QDir(dir).filePath(f.fileName()))) return false;
    // the settings file is named after the running program
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QFile settings(QDir(dir).filePath(name + QStringLiteral(".zrk")));
    if (!settings.open(QIODevice::WriteOnly)) return false;
    return settings.write("[ALAPERTELEZETT]\r\nadat=" + QFile::encodeName(data) + "\r\n") > 0 &&
           settings.flush();
}

// The register started as zetu_prg starts, every screen of the main window's table shown in turn.
int VisitEveryScreen() {
    QTemporaryDir dir;
    const QString data = DataSet::work();
    if (!dir.isValid() || !MakeProgramFolder(dir.path(), data)) {
        std::fprintf(stderr, "the program folder could not be made\n");
        return 1;
    }
    SetProgramDir(dir.path());
    No no;
    SetMessagePresenter(&no);
    SetModalHandler([](QDialog&) { return 0; });
    int shown = 0;
    {
        T_adatmodul dm;
        ProgramInditas steps(dm);
        if (!dm.Letrehozas(steps) || !steps.MainWindow()) {
            std::fprintf(stderr, "the register did not start on %s\n", qPrintable(data));
            return 1;
        }
        T_zetu& main = *steps.MainWindow();
        main.show();
        QApplication::processEvents();
        for (const ScreenEntry& e : ScreenTable()) {
            if (e.kind == ScreenKind::Action) continue; // the wizard is a dialog over the window
            main.ShowScreen(e.code);
            main.repaint();
            QApplication::processEvents();
            ++shown;
        }
        steps.DestroyScreens();
        dm.Megszuntetes(steps);
    }
    SetModalHandler({});
    SetMessagePresenter(nullptr);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("zetu_prg, %d screens shown on the benchmark data set: peak resident %.1f MB\n", shown,
                Megabytes(self.ru_maxrss));
    return 0;
}

// zetu_cli's fleet month as a child process: its wall and processor time and peak resident memory.
int FleetMonth() {
    QTemporaryDir out;
    const QByteArray program = QFile::encodeName(QStringLiteral(ZETU_BIN_DIR "/zetu_cli"));
    const QByteArray data = QFile::encodeName(DataSet::folder()), folder = QFile::encodeName(out.path());
    const char* args[] = {program.constData(), "print", "register", "--year",         "2020",
                          "--month",           "6",     "--adat",   data.constData(), "-o",
                          folder.constData(),  nullptr};
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execv(args[0], const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    rusage used{};
    if (child < 0 || wait4(child, &status, 0, &used) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the fleet month failed\n");
        return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double wall = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    const double user = double(used.ru_utime.tv_sec) + double(used.ru_utime.tv_usec) / 1e6;
    const double sys = double(used.ru_stime.tv_sec) + double(used.ru_stime.tv_usec) / 1e6;
    std::printf(
        "fleet month, %d PDFs: wall %.2f s, user %.2f s, sys %.2f s (wall/CPU %.2f), peak resident %.1f MB\n",
        int(QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()), wall, user, sys,
        wall / std::max(user + sys, 1e-9), Megabytes(used.ru_maxrss));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // the fleet month first: a child forked before the toolkit starts threads
    const int fleet = FleetMonth();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return VisitEveryScreen() | fleet;
}
