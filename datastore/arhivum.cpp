#include "datastore/arhivum.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmappa.h"
#include "datastore/adatmodul.h"
#include "datastore/munkafajlok.h"
#include "datastore/sema.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/zip/ZipArchive.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kDatabase = QString::fromLatin1(db::Database::kFileName);
const QString kJournal = db::Database::journalFiles(kDatabase).front();
// The longest file name the file systems we unpack into take, in bytes.
constexpr int kNameMax = 255;

T_arhivum_eredmeny fail(int message, const QString& detail) {
    return {false, message, detail, 0};
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Progress of one phase mapped into a slice of the whole job.
T_arhivum::Progress slice(const T_arhivum::Progress& progress, int from, int to) {
    return [progress, from, to](int percent) {
        if (progress) progress(from + (to - from) * percent / 100);
    };
}

// A name that unpacks into the folder itself: no folder part, no drive, not . or .., no control character,
// not longer than a file name may be.
bool plainName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return QFile::encodeName(name).size() <= kNameMax;
}

void syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether the file system of a folder has room for the bytes. Asked of the folder itself: where it does
// not say (no such statistics), the writes tell, as a full disk fails them.
bool roomFor(const QString& folder, qint64 bytes) {
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0 || st.f_blocks == 0) return true;
    return qint64(st.f_bavail) * qint64(st.f_frsize) >= bytes;
}

// SQLite's exclusive lock on the database file a restore replaces, on a connection of the job's own.
// Taking it rolls back a save another program left unfinished (a hot journal) and ends a write-ahead log,
// so that no journal of the old file waits to be played into the new one; while it is held, no other
// program starts a save.
class ExclusiveHold {
public:
    enum class Result {
        Held,
        NoDatabase, // no file, or none SQLite can use: nobody can be saving into it
        InUse,      // another program holds the database
        Failed,
    };
    ExclusiveHold() = default;
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
    ~ExclusiveHold() { release(); }

    Result take(const QString& file, QString& detail) {
        if (!QFileInfo::exists(file)) return Result::NoDatabase;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return failed(detail);
        sqlite3_busy_timeout(h_, T_arhivum::kLockWaitMs);
        int rc = sqlite3_exec(h_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(h_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // A file the job may not write keeps writers out with a read lock, once nothing is left to roll back.
        if ((rc & 0xff) == SQLITE_READONLY && sqlite3_extended_errcode(h_) == SQLITE_READONLY)
            rc = sqlite3_exec(h_, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        switch (rc & 0xff) {
        case SQLITE_OK:
            return Result::Held;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            detail = native(file);
            release();
            return Result::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            release();
            return Result::NoDatabase;
        default:
            return failed(detail);
        }
    }

    void release() {
        if (!h_) return;
        if (!sqlite3_get_autocommit(h_)) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h_);
        h_ = nullptr;
    }

private:
    Result failed(QString& detail) {
        detail = QString::fromUtf8(sqlite3_errmsg(h_));
        release();
        return Result::Failed;
    }
    sqlite3* h_ = nullptr;
};

} // namespace

T_arhivum::T_arhivum(const QString& dataFolder, const QString& password)
    : folder_(QDir::cleanPath(QDir(dataFolder).absolutePath())), password_(password) {}

T_arhivum_eredmeny T_arhivum::Backup(const QString& archive, const Progress& progress) {
    const QFileInfo target(archive);
    if (!target.dir().exists() || !QFileInfo(target.absolutePath()).isWritable())
        return fail(BackupNotWritten, native(target.absolutePath()));

    // The database first, read from the file its link names when it is a link; without it there is
    // nothing worth an archive.
    const QString databasePath = QDir(folder_).filePath(kDatabase);
    const QString databaseFile = db::Database::storedFile(databasePath);
    if (databaseFile.isEmpty() || !QFileInfo(databaseFile).isFile())
        return fail(NothingToSave, native(databasePath));
    std::vector<ZipArchive::Source> files{{kDatabase, databaseFile, {}}};
    const QFileInfoList list =
        QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : list)
        if (f.fileName() != kDatabase && !IsWorkFile(f.fileName()))
            files.push_back({f.fileName(), f.absoluteFilePath(), {}});

    // A read transaction of a connection of its own holds every writer off while the database file is
    // read, so the archive gets one consistent state of it.
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &reader, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(reader, 5000) != SQLITE_OK ||
        sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(reader));
        sqlite3_close(reader);
        return fail(CopyFailed, why);
    }
    QString error;
    const bool written = ZipArchive::write(target.absoluteFilePath(), files, progress, error);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    if (!written) return fail(BackupNotWritten, error);
    return {true, 0, QString(), int(files.size())};
}

T_arhivum_eredmeny T_arhivum::checkEntries(const QString& archive, Plan& plan) {
    plan = Plan();
    std::vector<ZipArchive::Entry> entries;
    QString error;
    if (!ZipArchive::list(archive, entries, error)) return fail(NotZip, error);
    if (entries.size() > size_t(kMaxEntries)) return fail(TooLarge, QString::number(entries.size()));
    QSet<QString> seen; // case-folded, as a folder on a case-insensitive disk would tell them apart
    seen.reserve(qsizetype(entries.size()));
    bool database = false;
    qint64 others = 0;
    qint64 othersCompressed = 0;
    for (const ZipArchive::Entry& e : entries) {
        if (!plainName(e.name) || e.directory || e.symlink) return fail(NotPlainName, e.name);
        const QString folded = e.name.toCaseFolded();
        if (seen.contains(folded)) return fail(NotPlainName, e.name);
        seen.insert(folded);
        if (e.encrypted) return fail(NotZip, e.name);
        if (e.size < 0 || e.size > kMaxTotal ||
            (e.size > kRatioCheckedFrom && e.size > kMaxEntryRatio * qMax<qint64>(e.compressedSize, 1)))
            return fail(TooLarge, e.name);
        if (e.name == kDatabase) {
            database = true;
        } else {
            others += e.size;
            othersCompressed += e.compressedSize;
        }
        if (e.name == kJournal) {
            plan.journal = true;
        } else if (IsWorkFile(e.name)) {
            continue; // never into the folder
        } else {
            plan.files << e.name;
        }
        plan.total += e.size;
        if (e.name == kDatabase || e.name == kJournal) plan.database += e.size;
    }
    if (others > kRatioCheckedFrom && others > kMaxRatio * qMax<qint64>(othersCompressed, 1))
        return fail(TooLarge, QStringLiteral("%1 / %2").arg(others).arg(othersCompressed));
    if (plan.total > kMaxTotal) return fail(TooLarge, QString::number(plan.total));
    if (!database) return fail(NoDatabase, kDatabase);
    return {};
}

T_arhivum_eredmeny T_arhivum::unpack(const QString& archive, const Plan& plan, const QString& into,
                                     const QString& databaseInto, const Progress& progress) {
    std::vector<ZipArchive::Target> targets;
    for (const QString& name : plan.files)
        targets.push_back({name, QDir(name == kDatabase ? databaseInto : into).filePath(name)});
    if (plan.journal) targets.push_back({kJournal, QDir(databaseInto).filePath(kJournal)});
    QString error;
    bool diskFailed = false;
    if (!ZipArchive::extract(archive, targets, progress, error, &diskFailed))
        return fail(diskFailed ? NoStaging : NotZip, error);
    T_arhivum_eredmeny r = checkDatabase(databaseInto);
    if (r.ok) r.fajlok = int(plan.files.size());
    return r;
}

T_arhivum_eredmeny T_arhivum::checkDatabase(const QString& folder) {
    using db::FolderProblem;
    db::FolderCheck check = db::checkFolder(folder, password_, DeliveredSchema(), false);
    switch (check.problem) {
    case FolderProblem::OtherSeal:
        return fail(OtherPassword, check.detail);
    case FolderProblem::NewerSchema:
        return fail(NewerVersion, check.name);
    case FolderProblem::None:
    case FolderProblem::MissingTable:
    case FolderProblem::MissingColumn:
        break;
    default:
        return fail(Damaged, check.detail.isEmpty() ? check.name : check.detail);
    }
    sqlite3* h = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(kDatabase)).constData(), &h,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else
            result = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
    } else {
        result = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_close(h);
    if (result != QLatin1String("ok")) return fail(Damaged, result);
    if (check.ok()) return {};

    // A table or column missing: a database of an earlier version gets the start-up's upgrade (the
    // unpacked copy, in one transaction); what still lacks one is another program's.
    db::Database unpacked;
    unpacked.setDirectory(folder);
    unpacked.setPassword(password_);
    try {
        unpacked.open();
    } catch (const db::DbError& e) {
        return fail(Damaged, e.message());
    }
    const bool upgraded = SchemaVersion(unpacked) < DeliveredSchema().version && UpgradeSchema(unpacked);
    unpacked.close();
    if (upgraded) check = db::checkFolder(folder, password_, DeliveredSchema(), false);
    if (!check.ok()) return fail(NoDatabase, check.name);
    return {};
}

T_arhivum_eredmeny T_arhivum::Verify(const QString& archive, const Progress& progress) {
    Plan plan;
    if (T_arhivum_eredmeny r = checkEntries(archive, plan); !r.ok) return r;
    QTemporaryDir staging(QDir(QDir::tempPath()).filePath(QStringLiteral("zetu-ellenorzes-XXXXXX")));
    if (!staging.isValid()) return fail(NoStaging, staging.errorString());
    const T_arhivum_eredmeny r =
        unpack(archive, plan, staging.path(), staging.path(), slice(progress, 0, 80));
    if (progress) progress(100);
    return r;
}

bool T_arhivum::defaultOpensNewData() {
    db::Database d;
    d.setDirectory(folder_);
    d.setPassword(password_);
    try {
        d.open();
        return d.hasTable(QStringLiteral("cegek"));
    } catch (const std::exception&) {
        return false;
    }
}

T_arhivum_eredmeny T_arhivum::Restore(const QString& archive, const Progress& progress) {
    Plan plan;
    if (T_arhivum_eredmeny r = checkEntries(archive, plan); !r.ok) return r;
    if (!QFileInfo(folder_).isDir()) return fail(NoStaging, native(folder_));

    // The database goes into the file its link names, so that the link and its file never part.
    const QString databasePath = QDir(folder_).filePath(kDatabase);
    const QString databaseFile = db::Database::storedFile(databasePath);
    if (databaseFile.isEmpty() || (QFileInfo::exists(databaseFile) && !QFileInfo(databaseFile).isFile()))
        return fail(DatabaseLink, native(databasePath));
    const QString databaseFolder = QFileInfo(databaseFile).absolutePath();
    const bool apart =
        QFileInfo(databaseFolder).canonicalFilePath() != QFileInfo(folder_).canonicalFilePath();

    // Staging folders on the disk of each file's place, so that each file moves by a rename: new/ holds
    // what the archive unpacks to, old/ a second name of each file it replaces.
    auto staging = [](const QString& in) {
        return std::make_unique<QTemporaryDir>(
            QDir(in).filePath(QLatin1String(kRestoreStagingPrefix) + QStringLiteral("XXXXXX")));
    };
    const std::unique_ptr<QTemporaryDir> stagingDir = staging(folder_);
    const std::unique_ptr<QTemporaryDir> databaseStagingDir = apart ? staging(databaseFolder) : nullptr;
    for (const QTemporaryDir* dir : {stagingDir.get(), databaseStagingDir.get()}) {
        if (!dir) continue;
        if (!dir->isValid())
            return fail(NoStaging, native(dir->path()) + QStringLiteral(": ") + dir->errorString());
        if (!QDir(dir->path()).mkdir(QStringLiteral("uj")) ||
            !QDir(dir->path()).mkdir(QStringLiteral("elozo")))
            return fail(NoStaging, native(dir->path()));
    }
    const QString stagingOfDatabase = (apart ? databaseStagingDir : stagingDir)->path();
    if (apart ? !roomFor(folder_, plan.total - plan.database) || !roomFor(databaseFolder, plan.database)
              : !roomFor(folder_, plan.total))
        return fail(TooLarge, QString::number(plan.total));

    // Handles of the old files, closed only after the lock is let go: closing one earlier would drop it.
    std::vector<std::unique_ptr<QFile>> stillOpen;
    ExclusiveHold hold;
    QString detail;
    switch (hold.take(databaseFile, detail)) {
    case ExclusiveHold::Result::InUse:
        return fail(InUse, detail);
    case ExclusiveHold::Result::Failed:
        return fail(NoStaging, native(databaseFile) + QStringLiteral(": ") + detail);
    case ExclusiveHold::Result::Held:
    case ExclusiveHold::Result::NoDatabase:
        break;
    }
    // What is left of journals beside it now belongs to no save: gone before the new file comes.
    if (!db::Database::removeJournals(databaseFile))
        return fail(NoStaging, native(databaseFile + QStringLiteral("-journal")));

    const QString fresh = QDir(stagingDir->path()).filePath(QStringLiteral("uj"));
    const QString freshDatabase = QDir(stagingOfDatabase).filePath(QStringLiteral("uj"));
    if (T_arhivum_eredmeny r = unpack(archive, plan, fresh, freshDatabase, slice(progress, 0, 60)); !r.ok)
        return r;
    if (progress) progress(70);

    auto place = [&](const QString& name) {
        return name == kDatabase ? databaseFile : QDir(folder_).filePath(name);
    };
    auto source = [&](const QString& name) {
        return QDir(name == kDatabase ? freshDatabase : fresh).filePath(name);
    };
    auto previous = [&](const QString& name) {
        return QDir(name == kDatabase ? stagingOfDatabase : stagingDir->path())
            .filePath(QStringLiteral("elozo/") + name);
    };

    // Restored files take the permissions and the owner of the files they replace.
    for (const QString& name : plan.files) {
        const QString old = place(name);
        const QString unpacked = source(name);
        struct stat st {};
        if (::stat(QFile::encodeName(old).constData(), &st) == 0) {
            QFile::setPermissions(unpacked, QFile::permissions(old));
            [[maybe_unused]] const int ignored =
                ::chown(QFile::encodeName(unpacked).constData(), st.st_uid, st.st_gid);
        }
        syncPath(unpacked);
    }
    syncPath(fresh);
    syncPath(freshDatabase);

    // The swap: the previous file gets a second name in the staging folder, then the new one is renamed
    // over it; at every moment the folder holds one complete file under each name.
    QStringList moved;
    QStringList kept;
    auto syncFolders = [&] {
        syncPath(folder_);
        if (apart) syncPath(databaseFolder);
    };
    auto putBack = [&] {
        for (const QString& name : moved) {
            if (kept.contains(name))
                ::rename(QFile::encodeName(previous(name)).constData(),
                         QFile::encodeName(place(name)).constData());
            else
                QFile::remove(place(name));
        }
        syncFolders();
    };
    for (int i = 0; i < plan.files.size(); ++i) {
        const QString& name = plan.files[i];
        const QByteArray into = QFile::encodeName(place(name));
        if (QFileInfo::exists(place(name))) {
            if (::link(into.constData(), QFile::encodeName(previous(name)).constData()) != 0) {
                std::unique_ptr<QFile> copiedFrom = db::Database::copyFile(place(name), previous(name));
                if (!copiedFrom) {
                    putBack();
                    return fail(NoStaging, native(place(name)));
                }
                stillOpen.push_back(std::move(copiedFrom));
            }
            kept << name;
        }
        if (::rename(QFile::encodeName(source(name)).constData(), into.constData()) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            putBack();
            return fail(NoStaging, native(place(name)) + QStringLiteral(": ") + why);
        }
        moved << name;
        if (progress) progress(70 + 25 * (i + 1) / int(plan.files.size()));
    }
    syncFolders();
    hold.release();
    const bool opened = opensNewData_ ? opensNewData_() : defaultOpensNewData();
    if (!opened) {
        putBack();
        return fail(NewDataDidNotOpen, native(folder_));
    }
    if (progress) progress(100);
    return {true, 0, QString(), int(plan.files.size())};
}

T_arhivum_eredmeny ArchiveBackup(T_adatmodul& dm, const QString& archive,
                                 const T_arhivum::Progress& progress) {
    T_arhivum job(dm.adatok.directory(), QStringLiteral(ZETU_TABLE_PASSWORD));
    return job.Backup(archive, progress);
}

T_arhivum_eredmeny ArchiveRestore(T_adatmodul& dm, const QString& archive,
                                  const T_arhivum::Progress& progress) {
    const QString folder = dm.adatok.directory();
    CloseDatabase(dm);
    auto reopen = [&dm, folder] {
        if (!OpenDatabaseIn(dm, folder)) {
            CloseDatabase(dm);
            return false;
        }
        try {
            dm.OpenCursors();
            return true;
        } catch (const std::exception&) {
            CloseDatabase(dm);
            return false;
        }
    };
    T_arhivum job(folder, QStringLiteral(ZETU_TABLE_PASSWORD));
    job.SetOpensNewData(reopen);
    const T_arhivum_eredmeny result = job.Restore(archive, progress);
    if (!result.ok && !dm.adatok.isOpen()) reopen();
    return result;
}
