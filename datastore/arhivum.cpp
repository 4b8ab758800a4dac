#include "datastore/arhivum.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmappa.h"
#include "datastore/adatmodul.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/zip/ZipArchive.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDatabase = QString::fromLatin1(db::Database::kFileName);
const QString kKeep = QStringLiteral(".elozo");

T_arhivum_eredmeny fail(int message, const QString& detail) { return {false, message, detail, 0}; }

// Progress of one phase mapped into a slice of the whole job.
T_arhivum::Progress slice(const T_arhivum::Progress& progress, int from, int to) {
    return [progress, from, to](int percent) {
        if (progress) progress(from + (to - from) * percent / 100);
    };
}

// A name that unpacks into the folder itself: no folder part, no drive, not . or .., no control character.
bool plainName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

// The database files SQLite keeps beside a database while it writes: never archived beside a copy.
bool journalFile(const QString& name) {
    return name == kDatabase + QLatin1String("-journal") || name == kDatabase + QLatin1String("-wal") ||
           name == kDatabase + QLatin1String("-shm");
}

void syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

T_arhivum::T_arhivum(const QString& dataFolder, const QString& password)
    : folder_(QDir::cleanPath(QDir(dataFolder).absolutePath())), password_(password) {}

T_arhivum_eredmeny T_arhivum::Backup(const QString& archive, const Progress& progress) {
    const QFileInfo target(archive);
    if (!target.dir().exists() || !QFileInfo(target.absolutePath()).isWritable())
        return fail(BackupNotWritten, QDir::toNativeSeparators(target.absolutePath()));

    std::vector<ZipArchive::Source> files;
    const QFileInfoList list =
        QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : list)
        if (!journalFile(f.fileName())) files.push_back({f.fileName(), f.absoluteFilePath(), {}});

    // A read transaction of a connection of its own holds every writer off while the database file is
    // read, so the archive gets one consistent state of it.
    sqlite3* reader = nullptr;
    if (QFileInfo(QDir(folder_).filePath(kDatabase)).isFile()) {
        const QByteArray path = QFile::encodeName(QDir(folder_).filePath(kDatabase));
        if (sqlite3_open_v2(path.constData(), &reader, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(reader, 5000) != SQLITE_OK ||
            sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(reader));
            sqlite3_close(reader);
            return fail(CopyFailed, why);
        }
    }
    QString error;
    const bool written = ZipArchive::write(target.absoluteFilePath(), files, progress, error);
    if (reader) {
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
    }
    if (!written) return fail(BackupNotWritten, error);
    return {true, 0, QString(), int(files.size())};
}

T_arhivum_eredmeny T_arhivum::checkEntries(const QString& archive, QStringList& names, qint64& total) {
    std::vector<ZipArchive::Entry> entries;
    QString error;
    if (!ZipArchive::list(archive, entries, error)) return fail(NotZip, error);
    total = 0;
    names.clear();
    for (const ZipArchive::Entry& e : entries) {
        if (!plainName(e.name) || e.directory || e.symlink || names.contains(e.name, Qt::CaseInsensitive) ||
            e.name == kKeep)
            return fail(NotPlainName, e.name);
        if (e.encrypted) return fail(NotZip, e.name);
        if (e.size < 0 || e.size > kMaxTotal ||
            (e.size > kRatioCheckedFrom && e.size > kMaxRatio * qMax<qint64>(e.compressedSize, 1)))
            return fail(TooLarge, e.name);
        total += e.size;
        names << e.name;
    }
    if (total > kMaxTotal) return fail(TooLarge, QString::number(total));
    if (!names.contains(kDatabase)) return fail(NoDatabase, kDatabase);
    return {};
}

T_arhivum_eredmeny T_arhivum::checkDatabase(const QString& folder) {
    db::FolderCheck check = db::checkFolder(folder, password_, DeliveredSchema(), false);
    if (check.problem == db::FolderProblem::OtherSeal) return fail(OtherPassword, check.detail);
    if (!check.ok()) return fail(Damaged, check.detail.isEmpty() ? check.name : check.detail);
    sqlite3* h = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(kDatabase)).constData(), &h, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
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
    return {};
}

T_arhivum_eredmeny T_arhivum::Verify(const QString& archive, const Progress& progress) {
    QStringList names;
    qint64 total = 0;
    if (T_arhivum_eredmeny r = checkEntries(archive, names, total); !r.ok) return r;
    QTemporaryDir staging(QDir(QDir::tempPath()).filePath(QStringLiteral("zetu-ellenorzes-XXXXXX")));
    if (!staging.isValid()) return fail(NoStaging, staging.errorString());
    QString error;
    if (!ZipArchive::extract(archive, {{kDatabase, staging.filePath(kDatabase)}}, slice(progress, 0, 80), error))
        return fail(NotZip, error);
    T_arhivum_eredmeny r = checkDatabase(staging.path());
    if (r.ok) r.fajlok = int(names.size());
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
    QStringList names;
    qint64 total = 0;
    if (T_arhivum_eredmeny r = checkEntries(archive, names, total); !r.ok) return r;

    // The staging folder lies beside the data folder, on its disk, so that each file moves by a rename.
    const QFileInfo dataInfo(folder_);
    if (!dataInfo.isDir()) return fail(NoStaging, QDir::toNativeSeparators(folder_));
    const QString parent = dataInfo.absolutePath();
    if (QStorageInfo(parent).bytesAvailable() < total) return fail(TooLarge, QString::number(total));
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".") + dataInfo.fileName() +
                                                QStringLiteral("-visszatoltes-XXXXXX")));
    if (!staging.isValid()) return fail(NoStaging, QDir::toNativeSeparators(parent) + QStringLiteral(": ") +
                                                       staging.errorString());
    std::vector<ZipArchive::Target> targets;
    for (const QString& name : names) targets.push_back({name, staging.filePath(name)});
    QString error;
    if (!ZipArchive::extract(archive, targets, slice(progress, 0, 60), error)) return fail(NoStaging, error);
    if (T_arhivum_eredmeny r = checkDatabase(staging.path()); !r.ok) return r;
    if (progress) progress(70);

    // Restored files take the permissions and the owner of the files they replace.
    for (const QString& name : names) {
        const QString old = QDir(folder_).filePath(name);
        const QString fresh = staging.filePath(name);
        struct stat st {};
        if (::stat(QFile::encodeName(old).constData(), &st) == 0) {
            QFile::setPermissions(fresh, QFile::permissions(old));
            [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(fresh).constData(), st.st_uid, st.st_gid);
        }
        syncPath(fresh);
    }
    const QString keep = staging.filePath(kKeep);
    if (!QDir().mkdir(keep)) return fail(NoStaging, keep);
    syncPath(staging.path());

    // The swap: the previous file gets a second name in the staging folder, then the new one is renamed
    // over it; at every moment the folder holds one complete file under each name.
    QStringList moved;
    QStringList kept;
    auto putBack = [&] {
        for (const QString& name : moved) {
            const QString into = QDir(folder_).filePath(name);
            if (kept.contains(name))
                ::rename(QFile::encodeName(QDir(keep).filePath(name)).constData(), QFile::encodeName(into).constData());
            else
                QFile::remove(into);
        }
        syncPath(folder_);
    };
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const QByteArray into = QFile::encodeName(QDir(folder_).filePath(name));
        const QByteArray previous = QFile::encodeName(QDir(keep).filePath(name));
        if (QFileInfo::exists(QDir(folder_).filePath(name))) {
            if (::link(into.constData(), previous.constData()) != 0 &&
                !QFile::copy(QDir(folder_).filePath(name), QDir(keep).filePath(name))) {
                putBack();
                return fail(NoStaging, QDir::toNativeSeparators(QDir(folder_).filePath(name)));
            }
            kept << name;
        }
        if (::rename(QFile::encodeName(staging.filePath(name)).constData(), into.constData()) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            putBack();
            return fail(NoStaging, QDir::toNativeSeparators(QDir(folder_).filePath(name)) + QStringLiteral(": ") + why);
        }
        moved << name;
        if (progress) progress(70 + 25 * (i + 1) / int(names.size()));
    }
    syncPath(folder_);
    const bool opened = opensNewData_ ? opensNewData_() : defaultOpensNewData();
    if (!opened) {
        putBack();
        return fail(NewDataDidNotOpen, QDir::toNativeSeparators(folder_));
    }
    if (progress) progress(100);
    return {true, 0, QString(), int(names.size())};
}

T_arhivum_eredmeny ArchiveBackup(T_adatmodul& dm, const QString& archive, const T_arhivum::Progress& progress) {
    T_arhivum job(dm.adatok.directory(), QStringLiteral(ZETU_TABLE_PASSWORD));
    return job.Backup(archive, progress);
}

T_arhivum_eredmeny ArchiveRestore(T_adatmodul& dm, const QString& archive, const T_arhivum::Progress& progress) {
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
