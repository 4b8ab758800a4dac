// Language files and their entries: any bytes must load without a crash.
#include "services/lfcLanguages.h"

#include <QFile>
#include <QTemporaryDir>

// The bytes are taken as UTF-8 text for the two static helpers, then as a file for
// LoadLanguageFile.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    lfcLanguages::SplitLanguageValue(text);
    lfcLanguages::DecodeLanguageText(text);
    const QString path = dir.filePath(QStringLiteral("proba.zrn"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
    f.close();
    lfcLanguages languages;
    // Entries and field titles are looked up only when the file loaded.
    if (languages.LoadLanguageFile(path)) {
        // A fixed set of identifiers, from 0 up to five digits, is looked up.
        for (int n : {0, 1, 10, 100, 10201, 40010}) languages.GetLanguageText(n);
        languages.GetFieldTitle(QStringLiteral("n_honnan"));
    }
    return 0;
}
