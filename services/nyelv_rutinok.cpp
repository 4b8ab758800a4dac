/*
 * Holds the program's single language object and links it to the settings key "nyelv", the
 * message-dialog texts, the default number locale with its date format, grid headers and
 * per-screen RTF texts. LoadStartupLanguage loads a language and only then calls SetDialogTexts
 * and SetNumberFormat. Until that happens, dialogTexts keeps the English defaults from its
 * declaration.
 */
#include "nyelv_rutinok.h"

#include "engine/richtext/RtfReader.h"
#include "services/datumformatum.h"
#include "services/konf_rutinok.h"
#include "services/named_file.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLocale>
#include <QTextDocument>

namespace {
// Shared state that SetDialogTexts fills and CurrentDialogTexts returns.
DialogTexts dialogTexts;
constexpr int kNumberLocaleText = 17; // the locale of the language's numbers, e.g. "hu_HU"
constexpr int kDateFormatText = 18;   // the language's date pattern, e.g. "yyyy.MM.dd."
} // namespace

lfcLanguages& Languages() {
    static lfcLanguages languages;
    return languages;
}

bool LoadStartupLanguage(const QString& programFolder) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("nyelv")) + '/';
    const QString extension = QStringLiteral(".zrn");
    // Both lookups are done, but the fallback file is loaded only when the chosen name finds no
    // file or fails to load.
    const QString chosen = FindNamedFile(folder, ReadString(konf_kulcsok::nyelv), extension);
    const QString fallback = FindNamedFile(folder, QStringLiteral("magyar"), extension);
    const bool loaded = (!chosen.isEmpty() && Languages().LoadLanguageFile(chosen)) ||
                        (!fallback.isEmpty() && Languages().LoadLanguageFile(fallback));
    if (loaded) {
        SetDialogTexts();
        SetNumberFormat();
    }
    return loaded;
}

void SaveLanguageChoice() {
    // With nothing loaded nothing is written, so a failed start-up keeps the stored choice.
    if (!Languages().IsLoaded()) return;
    WriteString(konf_kulcsok::nyelv, Languages().LanguageName());
    Languages().FreeLanguageFile();
}

void TranslateGridTitles(QStringList& columns) {
    for (QString& column : columns) {
        QStringList parts = column.split('\t');
        // Short columns are padded: "nev\t80" becomes "nev\t80\t{title}". A missing key gives an
        // empty title.
        if (parts.size() < 3) parts.resize(3);
        parts[2] = Languages().GetFieldTitle(parts[0]);
        column = parts.join('\t');
    }
}

void TranslateGridTitles(QAbstractItemModel* model) {
    if (!model) return;
    for (int section = 0; section < model->columnCount(); ++section) {
        const QString field = model->headerData(section, Qt::Horizontal, FieldNameRole).toString();
        if (!field.isEmpty())
            model->setHeaderData(section, Qt::Horizontal, Languages().GetFieldTitle(field), Qt::DisplayRole);
    }
}

void LoadFormText(const QString& suffix, QTextDocument* lines) {
    if (!lines) return;
    // Cleared first, so a missing language or RTF file leaves the document empty.
    lines->clear();
    const lfcLanguages& languages = Languages();
    if (!languages.IsLoaded()) return;
    RtfReader::readFile(
        languages.LanguageFolder() + languages.LanguageName() + suffix + QStringLiteral(".rtf"), lines);
}

const DialogTexts& CurrentDialogTexts() {
    return dialogTexts;
}

void SetNumberFormat() {
    const QString name = Languages().GetLanguageText(kNumberLocaleText).trimmed();
    const QLocale locale(name);
    // QLocale turns an unknown name into the C locale, and that case falls back to the system
    // locale, as does an empty name.
    const bool known = !name.isEmpty() && locale.language() != QLocale::C;
    QLocale::setDefault(known ? locale : QLocale::system());
    SetDateFormat(Languages().GetLanguageText(kDateFormatText)); // the dates go with the numbers
}

void SetDialogTexts() {
    // Texts 10 to 13 fill captions 0 to 3. A number missing from the file leaves an empty caption,
    // not the English default.
    for (int kind = 0; kind < 4; ++kind)
        dialogTexts.captions[kind] = GetLanguageText(10 + kind);
    dialogTexts.ok = GetLanguageText(14);
    dialogTexts.yes = GetLanguageText(15);
    dialogTexts.no = GetLanguageText(16);
}

QString GetLanguageText(int number) {
    return Languages().GetLanguageText(number);
}

void TranslateApplication(const QObjectList& windows) {
    Languages().TranslateApplication(windows);
}

void TranslateForm(QObject* form) {
    Languages().TranslateForm(form);
}
