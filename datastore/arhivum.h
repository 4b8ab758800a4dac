#pragma once
#include <QString>
#include <functional>

class T_adatmodul;

// Backup of a data folder into a ZIP archive (.zra), its check, and its restore, without widgets: the
// archive window and a command-line program run the same jobs. Each reports its overall progress 0-100
// and ends with an outcome: success, or the language text number of what went wrong and the detail.
//
// A backup reads the database file inside a read transaction, so no write interleaves with the copy,
// and writes the archive beside its target, renaming it into place when complete. A restore checks the whole archive first (a readable ZIP, plain file names only, sane sizes,
// a database that opens with the table password and passes the integrity check), unpacks it into a
// staging folder beside the data folder and renames each file into place, keeping the previous files
// until the new data has opened; files of the folder that the archive does not hold stay.
struct T_arhivum_eredmeny {
    bool ok = true;
    int uzenet = 0;  // language text number of the failure
    QString reszlet; // what the archive, the disk or the engine said
    int fajlok = 0;  // files written or restored
};

class T_arhivum {
public:
    using Progress = std::function<void(int percent)>;

    // Entries larger than this unpack only when their compression ratio stays below kMaxRatio.
    static constexpr qint64 kRatioCheckedFrom = qint64(1) << 20;
    static constexpr qint64 kMaxRatio = 1000;
    static constexpr qint64 kMaxTotal = qint64(16) << 30;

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
        NoDatabase = 11104,
        OtherPassword = 11105,
        Damaged = 11106,
        NoStaging = 11107,
        NewDataDidNotOpen = 11108,
        CopyFailed = 11109,
    };

private:
    T_arhivum_eredmeny checkEntries(const QString& archive, QStringList& names, qint64& total);
    T_arhivum_eredmeny checkDatabase(const QString& folder);
    bool defaultOpensNewData();

    QString folder_;
    QString password_;
    std::function<bool()> opensNewData_;
};

// The archive jobs on the data module's folder. A restore closes the database, and afterwards opens the
// cursors again in the start-up order (the first company and vehicle current), with the restored data or,
// when the restore failed, with the previous data.
T_arhivum_eredmeny ArchiveBackup(T_adatmodul& dm, const QString& archive, const T_arhivum::Progress& progress);
T_arhivum_eredmeny ArchiveRestore(T_adatmodul& dm, const QString& archive, const T_arhivum::Progress& progress);
