#pragma once
#include "services/lfcLanguages.h"
#include "services/program_dir.h"

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QTextDocument;

// The program's use of the language engine: the one language object of the run (loaded at start-up,
// stored and released at exit), grid column titles, the screens' explanatory rich texts and the texts of
// the message dialog. Needs no widgets, so the data layer asks its texts here too.

// The language object, from start-up to exit.
lfcLanguages& Languages();

// Loads {program folder}/nyelv/{name}.zrn, the name taken from key "nyelv" of the settings, or magyar.zrn
// when that name is empty or its file is missing (file names matched without regard to case); then
// SetDialogTexts. False when no file could be loaded:
// the start-up then shows its fixed error itself.
bool LoadStartupLanguage(const QString& programFolder = DeliveredDir());
// When a language is loaded: writes its name to key "nyelv" of the settings and releases it.
void SaveLanguageChoice();

// A grid's column list, one entry "field<tab>width<tab>title<tab>flag" per column: each title becomes the
// entry keyed by the field name (empty when the key is missing).
void TranslateGridTitles(QStringList& columns);
// The same over a model's horizontal header: each section whose FieldNameRole header data names a field
// gets that field's title as its Qt::DisplayRole header data.
inline constexpr int FieldNameRole = Qt::UserRole;
void TranslateGridTitles(QAbstractItemModel* model);

// Clears the document and fills it with {language folder}{language name}{suffix}.rtf when that file exists
// (pass a text box's document(), e.g. of a QTextEdit or QTextBrowser).
void LoadFormText(const QString& suffix, QTextDocument* lines);

// The message dialog's captions and button texts: built-in English until a language loads at start-up.
struct DialogTexts {
    QString captions[4] = {QStringLiteral("ERROR"), QStringLiteral("WARNING"), QStringLiteral("INFORMATION"),
                           QStringLiteral("QUESTION")}; // by kind: error, warning, information, question
    QString ok = QStringLiteral("&Ok");
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
};
const DialogTexts& CurrentDialogTexts();
// Copies texts 10-13 (captions by kind) and 14-16 (OK, Yes, No) into the dialog texts.
void SetDialogTexts();
// The program's numbers (the default locale, which every screen, printout and export text uses) follow the
// loaded language: its text 17 names the locale ("hu_HU": decimal comma, a space between thousands); a
// language without one, or with a name Qt does not know, leaves the system's numbers.
void SetNumberFormat();

// The engine's operations, unchanged, for the screens.
QString GetLanguageText(int number);
void TranslateApplication(const QObjectList& windows);
void TranslateForm(QObject* form);
