#pragma once
#include "datastore/adatmodul.h"
#include "datastore/kepernyo_kapcsolatok.h"
#include "services/lfcDialogs.h"

#include <QDeadlineTimer>
#include <QString>
#include <memory>
#include <stdexcept>

// A command's failure: the one line for stderr and the exit status.
struct CliFailure : std::runtime_error {
    CliFailure(int status_, const QString& line_)
        : std::runtime_error(line_.toStdString()), status(status_), line(line_) {}
    int status;
    QString line;
};

namespace cli_exit {
inline constexpr int Ok = 0;
inline constexpr int Failed = 1;
inline constexpr int Usage = 2;
inline constexpr int Locked = 3;
} // namespace cli_exit

// The language text of a number (the settings file's language, loaded by the session).
QString CliText(int number);

// One run of the command-line program: the settings file of zetu_prg beside the program, its language, and
// the data module on the data folder found as zetu_prg finds it (or the one given). The session stands in
// for the register screen (the year and month the trip-entry rules read) and for the settings screen (the
// three trip-entry options, read from the settings file). Messages go to stderr; questions are answered No.
class CliSession : public I_nyilvantartas_kepernyo, public I_beallitasok, public MessagePresenter {
public:
    // The program's one session shows the messages and owns the settings and language it loads. A reader
    // (readerOf) works beside it on another thread and leaves those alone.
    CliSession();
    struct ReaderOf {
        const CliSession& main;
    };
    // A session on another thread that reads the main session's data folder through a read-only connection
    // of its own, with every cursor open, the same period and options. Throws CliFailure.
    explicit CliSession(ReaderOf of);
    ~CliSession() override;
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Settings and language; false when no language file loads.
    bool loadLanguage();
    // Opens the data folder (dataFolder empty: the settings' folder or adat beside the program) and every
    // cursor; waits up to waitSeconds, counted from the first access, for a lock held by another program.
    // A writer also takes the folder's writer lock for the rest of the session. Throws CliFailure.
    void openData(const QString& dataFolder, int waitSeconds, bool writer = false);
    // Takes the writer lock of a folder that is not opened (a restore into a folder that does not open),
    // within what is left of the wait. Throws CliFailure: Locked when another program kept it.
    void lockFolder(const QString& folder, int waitSeconds);
    T_adatmodul& dm() { return *dm_; }

    // Makes a company and a vehicle current; an empty key is allowed when there is exactly one. Throws
    // CliFailure naming the missing one.
    void selectCompany(const QString& taxNumber);
    void selectVehicle(const QString& taxNumber, const QString& plate);
    // The month the register cursor shows (and new entries get).
    void setPeriod(int year, int month);

    int Ev() const override { return year_; }
    int Ho() const override { return month_; }
    void OsszesitesFrissitese() override {}
    bool OdaVisszaAlapbol() const override;
    bool AllomasokKerdesNelkul() const override;
    bool CelokKerdesNelkul() const override;
    bool Present(const TShownMessage& message) override;

private:
    void startWait(int waitSeconds);

    db::FolderLock lock_;
    QDeadlineTimer wait_{0};
    bool waitStarted_ = false;
    bool main_ = true;
    int busyTimeout_ = 0; // milliseconds a statement waits for another program's lock
    std::unique_ptr<T_adatmodul> dm_;
    std::unique_ptr<T_adatmodul_kapcsolat> screen_, options_;
    MessagePresenter* previous_ = nullptr;
    int year_, month_;
    bool odaVissza_ = true, allomasok_ = true, celok_ = true;
};

// Turns an engine error into the command's failure: a lock held too long gets its own message and status.
[[noreturn]] void FailOnDbError(const std::exception& error);
