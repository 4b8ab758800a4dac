#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace ini {

// A text file in the Windows INI layout: "[section]" lines open sections, "key=value" lines hold values,
// ";" lines are comments; lines are trimmed, names compare without regard to case, the first occurrence of
// a section or key wins and lines before the first section are ignored. The file is parsed once into
// memory and parsed again only when it changed on disk (or never, for files loaded as a snapshot).
// Every write goes to disk at once, patching the one line it changes and keeping everything else, through a
// temporary file in the same folder renamed over the old one. Only a regular file or a new one is written:
// never a link, a folder, a pipe or a device, nor a file that could not be read or is not text (holds NUL
// characters). A write that cannot be done this way is lost and reported only by the result. A missing
// file reads as empty.
class IniFile {
public:
    enum class Reload { WhenChanged, Never };
    using Entry = std::pair<QString, QString>; // key, value

    static constexpr int kMaxValueLength = 2047; // longer values are cut when read

    explicit IniFile(const QString& fileName, Reload reload = Reload::WhenChanged);

    const QString& fileName() const { return fileName_; }
    bool exists() const; // whether the file was there when last read

    QStringList sectionNames() const;
    bool hasSection(const QString& section) const;
    QList<Entry> readSection(const QString& section) const; // file order, one entry per key

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    // Decimal with optional sign, or hexadecimal after "0x", "0X" or "$" (up to 32 bits, taken as the
    // signed value of that bit pattern). Anything else is unreadable.
    static std::optional<int> parseInteger(const QString& text);

private:
    struct Section {
        QString name;
        qsizetype lastEntryLine = 0; // the header or the last key line of the section
        QList<Entry> entries;
        QList<qsizetype> entryLines;
        QHash<QString, qsizetype> keyIndex; // folded key -> first entry
    };
    struct Content {
        QStringList lines;
        QList<Section> sections;
        QHash<QString, qsizetype> sectionIndex; // folded name -> first section
        bool exists = false;
        bool crlf = false;
        bool bom = false;     // any byte order mark: the file is written back as UTF-8 with one
        bool writable = true; // false for a file that could not be read or is not text

        void parse();
        const Section* find(const QString& section) const;
    };
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Stamp&) const = default;
    };

    const Content& content() const;
    Stamp currentStamp() const;

    QString fileName_;
    Reload reload_;
    mutable bool loaded_ = false;
    mutable Stamp stamp_;
    mutable Content content_;
};

} // namespace ini
