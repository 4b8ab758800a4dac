/*
 * Checks data folders, turns the engine's folder problems into language messages, and opens the
 * program's data folder with the error or warning that fits each outcome. OpenDataFolder drives
 * the rest. It tries the folder named in the settings, then the default folder, and explains a
 * refusal through CheckDataFolder and FolderMessageText. LockDataFolder and FolderHolderText word
 * the outcome of a folder lock, and ShowDataError sends an engine error through the same messages.
 */
#include "datastore/adatmappa.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QCoreApplication>
#include <QDir>

db::FolderCheck CheckDataFolder(const QString& folder) {
    db::FolderCheck check = db::checkFolder(folder, QStringLiteral(ZETU_TABLE_PASSWORD), DeliveredSchema());
    // Nothing wrong on a second look: the lock that kept the folder from opening is gone by now.
    if (check.ok()) check.problem = db::FolderProblem::InUse;
    return check;
}

int FolderMessageNumber(db::FolderProblem problem) {
    using P = db::FolderProblem;
    // None, and any value the switch does not cover, fall back to the no-database message.
    switch (problem) {
    case P::None:
    case P::NoDataFile:
        return konstansok::UZENET_NINCS_ADATBAZIS;
    case P::InUse:
        return konstansok::UZENET_ADAT_HASZNALATBAN;
    case P::Damaged:
        return konstansok::UZENET_ADAT_SERULT;
    case P::OtherSeal:
        return konstansok::UZENET_ADAT_IDEGEN;
    case P::MissingTable:
        return konstansok::UZENET_TABLA_HIANYZIK;
    case P::MissingColumn:
        return konstansok::UZENET_MEZO_HIANYZIK;
    case P::NewerSchema:
        return konstansok::UZENET_UJABB_VALTOZAT;
    case P::UnfinishedReadOnly:
        return konstansok::UZENET_FELBEMARADT_IRAS;
    case P::Unreadable:
        return konstansok::UZENET_ADAT_OLVASHATATLAN;
    }
    return konstansok::UZENET_NINCS_ADATBAZIS;
}

namespace {

// The path filled into the damaged-folder message: a file in the program folder, with native
// separators.
QString maintenanceTool() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("zetu_kar.exe");
#else
    const QString name = QStringLiteral("zetu_kar");
#endif
    return QDir::toNativeSeparators(QDir(ProgramDir()).filePath(name));
}

QString withDetail(const QString& text, const QString& detail) {
    return detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
}

// Fills %1 of a language text; a value without its placeholder goes on a line of its own.
QString fill(QString text, const QString& value) {
    if (text.contains(QLatin1String("%1"))) return text.replace(QLatin1String("%1"), value);
    if (value.isEmpty()) return text;
    return text.isEmpty() ? value : text + QLatin1Char('\n') + value;
}

// The message's own text, its placeholder filled in.
QString messageOnly(const db::FolderCheck& check) {
    // A damaged folder names the tool path; any other problem names the check's name.
    const QString text = GetLanguageText(FolderMessageNumber(check.problem));
    return fill(text, check.problem == db::FolderProblem::Damaged ? maintenanceTool() : check.name);
}

} // namespace

QString FolderMessageText(const db::FolderCheck& check) {
    return withDetail(messageOnly(check), check.detail);
}

// problem starts at None and takes the refusing check's problem. Every refusal shows an error
// message and returns false.
bool OpenDataFolder(T_adatmodul& dm, db::FolderProblem* problem) {
    const QString configured = ReadString(konf_kulcsok::adat);
    const QString beside = DefaultDataFolder();
    db::FolderCheck configuredProblem;
    bool configuredOpened = false;
    auto refuse = [problem](const db::FolderCheck& check) {
        if (problem) *problem = check.problem;
        ShowMessageText(FolderMessageText(check), TMessageKind::mkError);
        return false;
    };
    if (problem) *problem = db::FolderProblem::None;
    if (!configured.isEmpty()) {
        configuredOpened = OpenDatabaseIn(dm, configured);
        if (!configuredOpened) configuredProblem = CheckDataFolder(configured);
        // A configured folder that is in use is refused at once, rather than quietly replaced by
        // the default folder.
        if (configuredProblem.problem == db::FolderProblem::InUse) return refuse(configuredProblem);
    }
    // Installed: the user's folders are made on the first start, the data folder only when it is used.
    QString unmade;
    // A failure to prepare the user's folders stops the start only when no data folder opens;
    // otherwise it becomes a warning.
    const bool prepared = PrepareUserFolders(!configuredOpened, unmade);
    const QString unmadeText = fill(GetLanguageText(konstansok::UZENET_FELHASZNALOI_MAPPA), unmade);
    if (!configuredOpened && !OpenDatabaseIn(dm, beside)) {
        if (!prepared) {
            if (problem) *problem = db::FolderProblem::NoDataFile;
            ShowMessageText(unmadeText, TMessageKind::mkError);
            return false;
        }
        // The folder of the settings tells what is wrong, unless it holds no data file at all.
        const bool configuredSays =
            !configured.isEmpty() && configuredProblem.problem != db::FolderProblem::NoDataFile;
        return refuse(configuredSays ? configuredProblem : CheckDataFolder(beside));
    }
    db::Database& adatok = dm.adatok;
    // The folder that did open is checked against the delivered schema, and a failing check closes
    // it again.
    const db::FolderCheck check = db::checkOpenDatabase(adatok, DeliveredSchema());
    if (!check.ok()) {
        adatok.close();
        return refuse(check);
    }
    if (!configured.isEmpty() && !configuredOpened) // the folder, and the first line of why it did not open
        ShowMessageText(withDetail(fill(GetLanguageText(konstansok::UZENET_TARTALEK_MAPPA),
                                        QDir::toNativeSeparators(configured)),
                                   messageOnly(configuredProblem).section(QLatin1Char('\n'), 0, 0)),
                        TMessageKind::mkWarning);
    if (!prepared) ShowMessageText(unmadeText, TMessageKind::mkWarning); // the settings cannot be kept
    // A read-only open still succeeds, with a warning that names the folder.
    if (check.readOnly)
        ShowMessageText(withDetail(GetLanguageText(konstansok::UZENET_CSAK_OLVASHATO),
                                   QDir::toNativeSeparators(adatok.directory())),
                        TMessageKind::mkWarning);
    return true;
}

// Example: holder program "X" with pid 42 gives "X (42)"; no recorded program gives the unknown
// text.
QString FolderHolderText(const QString& folder, const QString& unknown) {
    const db::FolderLock::Holder holder = db::FolderLock::holderOf(folder);
    if (holder.program.isEmpty()) return unknown;
    return QStringLiteral("%1 (%2)").arg(holder.program).arg(holder.pid);
}

// Held and ReadOnly give an empty string, so an empty result means the folder may be used; busy is
// set only for Busy.
QString LockDataFolder(db::FolderLock& lock, const QString& folder, int waitMs, bool* busy) {
    const db::FolderLock::Outcome outcome = lock.acquire(folder, QCoreApplication::applicationName(), waitMs);
    if (busy) *busy = outcome == db::FolderLock::Outcome::Busy;
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(folder));
    switch (outcome) {
    case db::FolderLock::Outcome::Held:
    case db::FolderLock::Outcome::ReadOnly:
        return QString();
    case db::FolderLock::Outcome::Busy:
        return GetLanguageText(konstansok::UZENET_MAPPA_FOGLALT)
            .replace(QLatin1String("%1"),
                     FolderHolderText(folder, GetLanguageText(konstansok::UZENET_ISMERETLEN_PROGRAM)))
            .replace(QLatin1String("%2"), where);
    case db::FolderLock::Outcome::Failed:
        break;
    }
    // For Failed, the message names the folder and adds the lock's own error on a line of its own.
    return withDetail(fill(GetLanguageText(konstansok::UZENET_MAPPA_NEM_ZAROLHATO), where), lock.error());
}

void ShowDataError(const db::DbError& error) {
    if (error.code() == 0) { // not the engine's: the message says it all
        ShowMessageText(error.message(), TMessageKind::mkError);
        return;
    }
    // An engine error is mapped to a folder problem and shown with its own message as the detail.
    db::FolderCheck check;
    check.problem = db::problemOf(error);
    check.detail = error.message();
    ShowMessageText(FolderMessageText(check), TMessageKind::mkError);
}
