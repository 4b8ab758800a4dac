// Settings and colour-scheme files: any bytes must parse without a crash.
#include "engine/ini/IniFile.h"
#include "engine/ini/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>

// Each input is parsed twice: once as system text by the codec, and once as a settings file
// written to a temporary path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ini::TextCodec::decodeSystemText(bytes);
    const QString path = dir.filePath(QStringLiteral("f.zrk"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
    f.close();
    ini::IniFile file(path, ini::IniFile::Reload::Never);
    // Every section and each of its entries is read back, both through readInteger and through the
    // static parseInteger on the raw value.
    for (const QString& section : file.sectionNames()) {
        for (const auto& entry : file.readSection(section)) {
            file.readInteger(section, entry.first, 0);
            ini::IniFile::parseInteger(entry.second);
        }
    }
    // A write after the reads puts a value into whatever the parsed file holds. The next run
    // truncates the file again.
    file.writeString(QStringLiteral("SZINEK"), QStringLiteral("hatter"), QStringLiteral("$FF"));
    return 0;
}
