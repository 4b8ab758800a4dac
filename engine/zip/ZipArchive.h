#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// Standard ZIP archives through libzip: the entries of a file, writing files into an archive under their
// bare names (deflate at level 9, update mode) and extracting entries into files. Every operation reports
// its overall progress 0-100 to the caller and gives an error text instead of throwing.
class ZipArchive {
public:
    using Progress = std::function<void(int percent)>;

    struct Entry {
        QString name;
        qint64 size = 0;           // uncompressed
        qint64 compressedSize = 0;
        bool symlink = false;      // a Unix link entry
        bool directory = false;    // a name ending in '/'
        bool encrypted = false;
    };

    // A file to store and the name it gets in the archive.
    struct Source {
        QString name;
        QString file;
        QDateTime modified; // invalid: the file's own time
    };

    // An entry to extract and the file it becomes (created new; an existing file is an error).
    struct Target {
        QString name;
        QString file;
    };

    // Reads the central directory; false with error when the file is missing or not a readable ZIP.
    static bool list(const QString& archive, std::vector<Entry>& entries, QString& error);

    // Writes the files into the archive, creating it when there is none. An existing archive is updated:
    // an entry with the name of a source is replaced, every other entry stays. The new archive is written
    // beside the old one and renamed over it only when complete, so on failure the old one is unchanged.
    // An existing file that is not a ZIP archive is an error and stays as it is.
    static bool write(const QString& archive, const std::vector<Source>& files, const Progress& progress,
                      QString& error);

    // Extracts the entries into their files, checking each entry's CRC and never writing more bytes than
    // the entry declares. A file written before an error stays (the caller owns the folder). On an error,
    // targetFailed (when given) tells whether it was the writing of a file rather than the archive.
    static bool extract(const QString& archive, const std::vector<Target>& targets, const Progress& progress,
                        QString& error, bool* targetFailed = nullptr);
};
