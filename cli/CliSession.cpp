/*
 * Runs one command-line session. The main session installs itself as the message presenter, loads
 * settings and language, and opens the data folder within one wait budget, taking the writer lock
 * if asked. It then makes a company, a vehicle and a period current. A reader session copies the
 * main session's folder, period, options and busy timeout, and opens its own read-only connection.
 * Each session binds two screen connections to the data module, so the trip-entry rules read year,
 * month and options from it. Failures leave as CliFailure with an exit status.
 */
#include "cli/CliSession.h"

#include "cli/CsvFile.h"
#include "cli/cli_texts.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmappa.h"
#include "datastore/munkafajlok.h"
#include "datastore/rendszam.h"
#include "datastore/sema.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"
#include "services/konf_kulcsok.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QDate>
#include <QDir>
#include <cstdio>

QString CliText(int number) {
    return GetLanguageText(number);
}

// The period starts at today's year and month. The current presenter is saved so the destructor
// can put it back.
CliSession::CliSession() : year_(QDate::currentDate().year()), month_(QDate::currentDate().month()) {
    previous_ = CurrentMessagePresenter();
    SetMessagePresenter(this);
}

CliSession::CliSession(ReaderOf of)
    : main_(false), busyTimeout_(of.main.busyTimeout_), year_(of.main.year_), month_(of.main.month_),
      odaVissza_(of.main.odaVissza_), allomasok_(of.main.allomasok_), celok_(of.main.celok_) {
    // A main session that never opened data gives the reader nothing to copy, so this fails with
    // no message line.
    if (!of.main.dm_) throw CliFailure(cli_exit::Failed, QString());
    const db::Database& source = of.main.dm_->adatok;
    dm_ = std::make_unique<T_adatmodul>();
    db::Database& d = dm_->adatok;
    // Same directory, password and busy timeout as the main session, but read-only, and no folder
    // lock is taken here.
    d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    d.setDirectory(source.directory());
    d.setReadOnly(true);
    d.setBusyTimeout(of.main.busyTimeout_);
    try {
        d.open();
        dm_->OpenCursors();
    } catch (const std::exception& e) {
        FailOnDbError(e);
    }
    options_ = std::make_unique<T_adatmodul_kapcsolat>(*dm_, static_cast<I_beallitasok*>(this));
    screen_ = std::make_unique<T_adatmodul_kapcsolat>(*dm_, static_cast<I_nyilvantartas_kepernyo*>(this));
    // Signals the period as setPeriod does after a change, so the cursors follow the copied year
    // and month.
    dm_->NyilvantartasIdoszakValtozott();
}

CliSession::~CliSession() {
    // The screen connections go before the database they are bound to is closed.
    options_.reset();
    screen_.reset();
    if (dm_) CloseDatabase(*dm_);
    dm_.reset();
    // A reader leaves the settings, language and presenter to the main session.
    if (!main_) return;
    Languages().FreeLanguageFile(); // the settings file is only read
    CloseSettings();
    SetMessagePresenter(previous_);
}

bool CliSession::loadLanguage() {
    OpenSettings(SettingsBase(QStringLiteral("zetu_prg")));
    odaVissza_ = ReadBool(konf_kulcsok::zetu_oda_vissza);
    allomasok_ = ReadBool(konf_kulcsok::zetu_allomasok);
    celok_ = ReadBool(konf_kulcsok::zetu_celok);
    return LoadStartupLanguage();
}

void CliSession::startWait(int waitSeconds) {
    // Only the first call starts the deadline, so openData and a later lockFolder share one wait.
    // A negative value counts as zero. For example, with 5 seconds and 2 already spent, the lock
    // gets about 3000 ms.
    if (waitStarted_) return;
    waitStarted_ = true;
    wait_ = QDeadlineTimer(qint64(std::max(0, waitSeconds)) * 1000);
}

void CliSession::lockFolder(const QString& folder, int waitSeconds) {
    startWait(waitSeconds);
    bool busy = false;
    // The refusal's lines are joined with spaces into the single stderr line. A busy folder gives
    // Locked; anything else gives Failed.
    const QString refused = LockDataFolder(lock_, folder, int(wait_.remainingTime()), &busy);
    if (!refused.isEmpty())
        throw CliFailure(busy ? cli_exit::Locked : cli_exit::Failed,
                         refused.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
    if (lock_.held()) CleanDataFolderLeftovers(folder); // what a stopped job of ours left
}

void CliSession::openData(const QString& dataFolder, int waitSeconds, bool writer) {
    startWait(waitSeconds);
    dm_ = std::make_unique<T_adatmodul>();
    // While opening, the engine waits only for what is left of the deadline.
    dm_->adatok.setBusyTimeout(int(wait_.remainingTime()));
    if (dataFolder.isEmpty()) {
        db::FolderProblem problem = db::FolderProblem::None;
        if (!OpenDataFolder(*dm_, &problem)) // the message is out already
            throw CliFailure(problem == db::FolderProblem::InUse ? cli_exit::Locked : cli_exit::Failed,
                             QString());
    } else if (!OpenDatabaseIn(*dm_, dataFolder)) {
        // A folder that did not open is checked again, to tell a folder in use (Locked) from other
        // problems.
        const db::FolderCheck check = CheckDataFolder(dataFolder);
        throw CliFailure(check.problem == db::FolderProblem::InUse ? cli_exit::Locked : cli_exit::Failed,
                         FolderMessageText(check));
    } else if (const db::FolderCheck check = db::checkOpenDatabase(dm_->adatok, DeliveredSchema());
               !check.ok()) {
        // A database that opened but fails the schema check is closed before the throw.
        dm_->adatok.close();
        throw CliFailure(cli_exit::Failed, FolderMessageText(check));
    }
    // The writer lock comes after a successful open and uses the wait that remains.
    if (writer) lockFolder(dm_->adatok.directory(), waitSeconds);
    // Once open, every statement gets the full wait again: 5 seconds becomes 5000 ms. A reader
    // session copies this value.
    busyTimeout_ = std::max(0, waitSeconds) * 1000;
    dm_->adatok.setBusyTimeout(busyTimeout_);
    try {
        dm_->OpenCursors();
    } catch (const std::exception& e) {
        FailOnDbError(e);
    }
    options_ = std::make_unique<T_adatmodul_kapcsolat>(*dm_, static_cast<I_beallitasok*>(this));
    screen_ = std::make_unique<T_adatmodul_kapcsolat>(*dm_, static_cast<I_nyilvantartas_kepernyo*>(this));
}

void CliSession::selectCompany(const QString& taxNumber) {
    db::Table& cegek = dm_->a_cegek;
    // With no tax number, exactly one company must exist. None gives Failed; two or more give
    // Usage.
    if (taxNumber.isEmpty()) {
        if (cegek.isEmpty()) throw CliFailure(cli_exit::Failed, CliText(cli_texts::NINCS_MEG_CEG));
        if (cegek.recordCount() != 1) throw CliFailure(cli_exit::Usage, CliText(cli_texts::TOBB_CEG));
        cegek.first();
        return;
    }
    if (!cegek.locate(QStringLiteral("c_adoszam"), taxNumber))
        throw CliFailure(cli_exit::Failed, CliText(cli_texts::NINCS_CEG).arg(taxNumber));
}

// The plate is read as a user may type it, in the vehicle screens' way.
void CliSession::selectVehicle(const QString& taxNumber, const QString& typedPlate) {
    const QString plate = PlateToFind(typedPlate);
    if (taxNumber.isEmpty() && !plate.isEmpty()) { // a plate no other company has names its company too
        QStringList owners;
        db::Statement st(
            dm_->adatok.handle(),
            QStringLiteral("SELECT g_c_adoszam FROM gepjarmuvek WHERE g_rendszam=?1 ORDER BY 1"));
        st.bind(1, plate);
        while (st.step())
            owners << st.column(0).toString();
        if (owners.isEmpty())
            throw CliFailure(cli_exit::Failed, CliText(cli_texts::NINCS_GEPJARMU).arg(csv::visible(plate)));
        // A plate held by several companies is ambiguous without a tax number.
        if (owners.size() > 1) throw CliFailure(cli_exit::Usage, CliText(cli_texts::TOBB_CEG));
        // The tax number is now non-empty, so the recursive call goes past this branch.
        selectVehicle(owners.front(), plate);
        return;
    }
    selectCompany(taxNumber);
    db::Table& g = dm_->a_gepjarmuvek;
    // The same one-only rule as for companies, among the current company's vehicles.
    if (plate.isEmpty()) {
        if (g.isEmpty()) throw CliFailure(cli_exit::Failed, CliText(cli_texts::NINCS_MEG_GEPJARMU));
        if (g.recordCount() != 1) throw CliFailure(cli_exit::Usage, CliText(cli_texts::TOBB_GEPJARMU));
        g.first();
        return;
    }
    if (!g.locate(QStringLiteral("g_rendszam"), plate))
        throw CliFailure(cli_exit::Failed, CliText(cli_texts::NINCS_GEPJARMU).arg(plate));
}

void CliSession::setPeriod(int year, int month) {
    // An unchanged period skips the data module's refresh.
    if (year == year_ && month == month_) return;
    year_ = year;
    month_ = month;
    if (dm_) dm_->NyilvantartasIdoszakValtozott();
}

bool CliSession::OdaVisszaAlapbol() const {
    return odaVissza_;
}
bool CliSession::AllomasokKerdesNelkul() const {
    return allomasok_;
}
bool CliSession::CelokKerdesNelkul() const {
    return celok_;
}

bool CliSession::Present(const TShownMessage& message) {
    // Returning false answers every question No.
    if (message.kind == TMessageKind::mkQuestion) return false;
    // The text is collapsed to one visible line, and an empty result prints nothing.
    const QString line = csv::visible(message.text.simplified());
    if (!line.isEmpty()) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return true;
}

void FailOnDbError(const std::exception& error) {
    // The checks run in order: a missing database names its folder, a busy engine error gives
    // Locked, other engine errors give their message, a CliFailure is rethrown with its status,
    // and anything else gives its what() text.
    if (const auto* e = dynamic_cast<const db::NoDatabaseError*>(&error))
        throw CliFailure(cli_exit::Failed,
                         CliText(cli_texts::NINCS_ADATBAZIS).arg(QDir::toNativeSeparators(e->folder())));
    if (const auto* e = dynamic_cast<const db::DbError*>(&error)) {
        if (e->isBusy()) throw CliFailure(cli_exit::Locked, CliText(cli_texts::ZAROLVA));
        throw CliFailure(cli_exit::Failed, e->message().simplified());
    }
    if (const auto* f = dynamic_cast<const CliFailure*>(&error)) throw *f;
    throw CliFailure(cli_exit::Failed, QString::fromLocal8Bit(error.what()).simplified());
}
