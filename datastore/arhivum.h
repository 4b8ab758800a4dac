#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class T_adatmodul;

// Backup of a data folder into a ZIP archive (.zra), its check, and its restore, without widgets: the
// archive window and a command-line program run the same jobs. Each reports its overall progress 0-100
// and ends with an outcome: success, or the language text number of what went wrong and the detail.
//
// A backup stores the database (the file it names when it is a link) and the folder's other plain files,
// never our work files (munkafajlok.h). It reads the database inside a read transaction, so no write
// interleaves with the copy, and writes the archive beside its target, renaming it into place when
// complete.
//
// Verify and restore run one check: a readable ZIP of plain file names, not too many, of sane sizes and
// compression, holding the database; then every entry is unpacked and the database must open with the
// table password, pass the integrity check and be of a schema version we delivered (an earlier one is
// upgraded as at start-up, a newer one refused). Our work files in an archive never reach the folder; an
// archived journal only rolls the unpacked database back to its last complete save. Verify unpacks into
// a temporary folder. A restore unpacks into a hidden staging folder inside the data folder (the
// database beside the file a database link names), holds SQLite's exclusive lock on the current
// database from before the unpacking until the new files are in place, removes its journals, renames
// each file into place and keeps the previous files until the new data have opened; files of the folder
// that the archive does not hold stay.
struct T_arhivum_eredmeny {
    bool ok = true;
    int uzenet = 0;  // language text number of the failure
    QString reszlet; // what the archive, the disk or the engine said
    int fajlok = 0;  // files written or restored
};

class T_arhivum {
public:
    using Progress = std::function<void(int percent)>;

    // Limits of what an archive may unpack to. Entries from kRatioCheckedFrom bytes on must compress by
    // less than kMaxEntryRatio each; the entries besides the database, from kRatioCheckedFrom bytes
    // together, by less than kMaxRatio together (a database whose deleted rows were zeroed compresses
    // far better than other files, and its integrity is checked anyway).
    static constexpr qint64 kRatioCheckedFrom = qint64(1) << 20;
    static constexpr qint64 kMaxEntryRatio = 1000;
    static constexpr qint64 kMaxRatio = 100;
    static constexpr qint64 kMaxTotal = qint64(16) << 30;
    static constexpr int kMaxEntries = 1000;
    // How long a restore waits for another program to let the database go.
    static constexpr int kLockWaitMs = 2000;

    T_arhivum(const QString& dataFolder, const QString& password);

    // Called after the new files are in place; false puts the previous files back. By default the folder
    // must open with the password and hold the table cegek.
    void SetOpensNewData(std::function<bool()> check) { opensNewData_ = std::move(check); }

    T_arhivum_eredmeny Backup(const QString& archive, const Progress& progress = {});
    T_arhivum_eredmeny Verify(const QString& archive, const Progress& progress = {});
    T_arhivum_eredmeny Restore(const QString& archive, const Progress& progress = {});

    // Message numbers of the outcomes (language files, 11100-11199).
    enum Uzenet {
        BackupNotWritten = 11100,
        NotZip = 11101,
        NotPlainName = 11102,
        TooLarge = 11103,
        NoDatabase = 11104, // the archive holds no database, or one of another program
        OtherPassword = 11105,
        Damaged = 11106,
        NoStaging = 11107,
        NewDataDidNotOpen = 11108,
        CopyFailed = 11109,
        InUse = 11110,         // another program reads or writes the database: nothing restored
        NewerVersion = 11111,  // the archive's database is of a newer schema than this program's
        NothingToSave = 11112, // the data folder holds no database: no backup made
        DatabaseLink = 11113,  // the database is a link that leads to no file: nothing restored
    };

private:
    // What an archive unpacks to.
    struct Plan {
        QStringList files;    // entries that become files of the folder, the database among them
        bool journal = false; // the database's journal, unpacked beside the database only
        qint64 total = 0;     // bytes unpacked
        qint64 database = 0;  // of them, the database's and its journal's
    };
    T_arhivum_eredmeny checkEntries(const QString& archive, Plan& plan);
    T_arhivum_eredmeny unpack(const QString& archive, const Plan& plan, const QString& into,
                              const QString& databaseInto, const Progress& progress);
    T_arhivum_eredmeny checkDatabase(const QString& folder);
    bool defaultOpensNewData();

    QString folder_;
    QString password_;
    std::function<bool()> opensNewData_;
};

// The archive jobs on the data module's folder. A restore closes the database, and afterwards opens the
// cursors again in the start-up order (the first company and vehicle current), with the restored data or,
// when the restore failed, with the previous data.
T_arhivum_eredmeny ArchiveBackup(T_adatmodul& dm, const QString& archive,
                                 const T_arhivum::Progress& progress);
T_arhivum_eredmeny ArchiveRestore(T_adatmodul& dm, const QString& archive,
                                  const T_arhivum::Progress& progress);
