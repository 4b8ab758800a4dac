#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// The language engine: keeps one language file (section "STRINGS" of an INI-style {name}.zrn) in memory,
// answers texts by number and column titles by field name, and fills the text slots of a component from
// the entry numbered by its "Tag" property (an int, dynamic or declared with Q_PROPERTY). It needs no
// widgets: components are reached through Qt's meta-object system only.
//
// An entry "caption;hint;item|item|..." fills seven text slots; each maps onto a Qt property:
//   Caption      -> a declared "Caption" property; else "text" of QLabel, QAbstractButton and QAction,
//                   "title" of QGroupBox, "windowTitle" of a form (QDialog, QMainWindow, a parentless widget)
//   Hint         -> a declared "Hint" property; else "statusTip" of every widget and action, which the main
//                   window's footer shows
//   Text         -> a declared "Text" property; else "text" of QLineEdit, "currentText" of QComboBox
//   Lines        -> a declared "Lines" property; else "plainText" of QTextEdit and QPlainTextEdit (items
//                   joined by line breaks)
//   Items        -> a declared "Items" property (QStringList); else the item model of a QComboBox or
//                   QListWidget (an item "text<tab>value" shows the text and keeps the value as
//                   Qt::UserRole data)
//   DisplayLabel -> a declared "DisplayLabel" property
//   Tabs         -> a declared "Tabs" property (QStringList)
// A class narrows its slots with Q_CLASSINFO("TextSlots", "Hint"), a comma-separated list of slot names; the
// data-bound inputs, grids, calendars, progress bars and images carry only "Hint".
class lfcLanguages {
public:
    struct Entry {
        QString caption;
        QString hint;
        QStringList items;
    };

    bool LoadLanguageFile(const QString& path);
    void FreeLanguageFile();
    // Loads {language folder}{name}{language extension}, the file name matched without regard to case as
    // ListLanguages lists it; when no such file exists the loaded language stays in force and the result
    // is false.
    bool ChangeLanguage(const QString& name);
    bool IsLoaded() const { return loaded_; }

    Entry ReadLanguageEntry(int number) const;
    static Entry SplitLanguageValue(const QString& value);
    static QString DecodeLanguageText(const QString& text);

    QString GetLanguageTextPart(int number, int part) const;
    QString GetLanguageText(int number) const;
    QString GetFieldTitle(const QString& fieldName) const;

    void TranslateComponent(QObject* component) const;
    void TranslateOwned(QObject* component) const;
    // The application object owns the non-widget objects (the data module); widgets cannot be its children,
    // so the caller hands over the top-level windows (QApplication::topLevelWidgets()).
    void TranslateApplication(const QObjectList& windows) const;
    void TranslateForm(QObject* form) const { TranslateOwned(form); }

    // Empty while no file is loaded. The name is the file name less its extension.
    QString LanguageFolder() const;
    QString LanguageName() const;
    QString LanguageExtension() const;

    // Clears the list and adds the names of the files {folder}*{extension} in file-system order, less the
    // extension; the folder and extension are those of the file loaded last (also after it was released).
    void ListLanguages(QStringList& list) const;

private:
    QString value(const QString& key) const;

    bool loaded_ = false;
    QString folder_; // with a trailing "/"
    QString name_;
    QString extension_;               // with its dot
    QHash<QString, QString> strings_; // case-folded key -> raw value
};
