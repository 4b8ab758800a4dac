/*
 * Parses an INI text file into its raw lines plus per-section and per-key indexes, and answers
 * every read from that cached parse. content() is the one path in for reads and writes: it rereads
 * the file only when its size or times differ from the stored stamp, or never again once loaded in
 * Never mode. writeString copies the parse, patches one line or appends a section, writes the
 * whole file through writeWholeFile, then reparses and restamps. Integer and boolean reads go
 * through readString and parseInteger.
 */
#include "IniFile.h"

#include "FileWrite.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace ini {

namespace {

// Blanks and control characters at both ends.
QString trimmed(QStringView text) {
    // Every code unit at or below a space counts as blank, so tabs, a stray CR and other control
    // characters are stripped too.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

QString folded(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

IniFile::IniFile(const QString& fileName, Reload reload) : fileName_(fileName), reload_(reload) {}

void IniFile::Content::parse() {
    sections.clear();
    sectionIndex.clear();
    qsizetype current = -1; // -1 before the first section and inside a repeated one
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimmed(lines[i]);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = trimmed(QStringView(line).mid(1, line.size() - 2));
            // A repeated header sets current to -1, so its keys are skipped and the first section
            // of that name keeps its entries.
            current = -1;
            if (sectionIndex.contains(folded(name))) continue;
            current = sections.size();
            sectionIndex.insert(folded(name), current);
            sections.append(Section{name, i, {}, {}, {}});
            continue;
        }
        if (current < 0) continue;
        Section& section = sections[current];
        // This advances on every non-comment line of the section, including lines without '=', so
        // a new key is inserted after them.
        section.lastEntryLine = i;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue; // kept in the file, matches no key
        const QString key = trimmed(QStringView(line).left(eq));
        // A later duplicate key is neither read nor recorded in entryLines, so a write patches
        // only the first occurrence.
        if (section.keyIndex.contains(folded(key))) continue;
        section.keyIndex.insert(folded(key), section.entries.size());
        section.entries.append({key, trimmed(QStringView(line).mid(eq + 1)).left(kMaxValueLength)});
        section.entryLines.append(i);
    }
}

const IniFile::Section* IniFile::Content::find(const QString& section) const {
    const auto it = sectionIndex.constFind(folded(section));
    // The pointer points into sections and is valid only until content_ is replaced by a reload or
    // a write.
    return it == sectionIndex.cend() ? nullptr : &sections[*it];
}

IniFile::Stamp IniFile::currentStamp() const {
    const QFileInfo info(fileName_);
    if (!info.isFile()) return {};
    // A missing file gives the default stamp, so a file that stays missing matches stamp_ and is
    // not looked at again.
    return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

const IniFile::Content& IniFile::content() const {
    // In Never mode the disk is not checked after the first load, even if the file changes.
    if (loaded_ && reload_ == Reload::Never) return content_;
    const Stamp now = currentStamp();
    if (loaded_ && now == stamp_) return content_;

    Content fresh;
    QFile file(fileName_);
    if (now.exists && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        QString text = TextCodec::decodeSystemText(bytes);
        fresh.exists = true;
        fresh.bom = TextCodec::byteOrderMark(bytes) != TextCodec::ByteOrderMark::None;
        fresh.crlf = text.contains(QLatin1String("\r\n"));
        text.remove(u'\r');
        fresh.lines = text.split(u'\n');
        // Splitting "a\nb\n" gives ["a", "b", ""]; dropping the empty last element lets join(eol)
        // + eol write the same layout back.
        if (fresh.lines.last().isEmpty()) fresh.lines.removeLast(); // the final line break
        fresh.parse();
        // The NUL check runs on the decoded text, after the line split.
        fresh.writable = !text.contains(QChar(u'\0')); // binary, a database for instance: never rewritten
    } else {
        fresh.writable = !now.exists; // a file that is there but cannot be read is never rewritten
    }
    content_ = std::move(fresh);
    stamp_ = now;
    loaded_ = true;
    return content_;
}

bool IniFile::exists() const {
    return content().exists;
}

QStringList IniFile::sectionNames() const {
    QStringList names;
    for (const Section& section : content().sections)
        names.append(section.name);
    return names;
}

bool IniFile::hasSection(const QString& section) const {
    return content().find(section) != nullptr;
}

QList<IniFile::Entry> IniFile::readSection(const QString& section) const {
    const Section* found = content().find(section);
    return found ? found->entries : QList<Entry>();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Section* found = content().find(section);
    if (!found) return defaultValue;
    const auto it = found->keyIndex.constFind(folded(key));
    return it == found->keyIndex.cend() ? defaultValue : found->entries[*it].second;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    // A missing key yields an empty string, which parseInteger rejects, so the default applies;
    // unreadable text does the same.
    return parseInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any nonzero integer reads as true; the default goes through readInteger as 1 or 0.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Only a regular file, or a new one, is replaced, and never through a link.
    if (!mayWrite(writeTarget(fileName_))) return false;
    // content() may reload here, so a file that became binary or unreadable since the last read is
    // refused.
    if (!content().writable) return false;
    // Work on a copy, so a failed write leaves content_ and stamp_ as they were.
    Content next = content();
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' '); // one value, one line

    // An existing key keeps its original spelling and only the value changes; a new key goes right
    // after the section's last entry line.
    if (const Section* found = next.find(section)) {
        const auto it = found->keyIndex.constFind(folded(key));
        if (it != found->keyIndex.cend())
            next.lines[found->entryLines[*it]] = found->entries[*it].first + u'=' + clean;
        else
            next.lines.insert(found->lastEntryLine + 1, key + u'=' + clean);
    } else {
        // A blank line separates a new section from the text above, unless the file is empty or
        // already ends in a blank line.
        if (!next.lines.isEmpty() && !trimmed(next.lines.last()).isEmpty()) next.lines.append(QString());
        next.lines.append(u'[' + section + u']');
        next.lines.append(key + u'=' + clean);
    }

    const QString eol = next.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Any original byte order mark, UTF-16 included, comes back as the UTF-8 one, and the text is
    // always encoded as UTF-8.
    const QByteArray bytes =
        QByteArray(next.bom ? "\xEF\xBB\xBF" : "") + (next.lines.join(eol) + eol).toUtf8();
    if (!writeWholeFile(fileName_, bytes).isEmpty()) return false;

    next.exists = true;
    // Reparse, since an inserted line shifts the line numbers of every entry below it.
    next.parse();
    content_ = std::move(next);
    // The stamp is taken after the write, so the next read does not treat this write as an outside
    // change.
    stamp_ = currentStamp();
    loaded_ = true;
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<int> IniFile::parseInteger(const QString& text) {
    QStringView digits(text);
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(2);
        base = 16;
    } else if (text.startsWith(u'$')) {
        digits = digits.mid(1);
        base = 16;
    }
    bool ok = false;
    if (base == 16) {
        const auto isHexDigit = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        };
        // Only 1 to 8 hex digits with no sign are accepted, so toUInt cannot overflow: "$FFFFFFFF"
        // gives 4294967295, cast to -1.
        const bool plainHex =
            !digits.isEmpty() && digits.size() <= 8 && std::all_of(digits.begin(), digits.end(), isHexDigit);
        const uint value = plainHex ? digits.toUInt(&ok, 16) : 0;
        return ok ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    // A leading "-0x" is not a hex prefix, so "-0x10" fails here and reads as unreadable.
    const int value = digits.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace ini
