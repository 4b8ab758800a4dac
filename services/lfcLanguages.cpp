/*
 * Reads the STRINGS section of a language file into a table keyed by case-folded keys, splits a
 * numbered entry "caption;hint;items" into its parts, and writes those parts onto object
 * properties found through Qt's meta-object system. LoadLanguageFile frees the old table first, so
 * a failed load leaves no language loaded. folder_, name_ and extension_ change only on a
 * successful load and survive FreeLanguageFile, which lets ChangeLanguage and ListLanguages keep
 * working afterwards. TranslateOwned walks an object tree depth-first and hands each object with a
 * nonzero Tag to TranslateComponent. TranslateComponent picks a target property for each slot
 * through slotProperty and classAllows.
 */
#include "lfcLanguages.h"

#include "engine/ini/IniFile.h"
#include "services/named_file.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaClassInfo>

namespace {

// The enum values index slotNames, so both lists must keep the same order.
enum Slot { Caption, Hint, Text, Lines, Items, DisplayLabel, Tabs };
const char* const slotNames[] = {"Caption", "Hint", "Text", "Lines", "Items", "DisplayLabel", "Tabs"};

// Without a "TextSlots" class info every slot is allowed. Otherwise the slot name must equal a
// listed name after trimming, with case counting: "Hint, Caption" allows "Caption".
bool classAllows(const QObject* o, const char* slot) {
    const QMetaObject* mo = o->metaObject();
    const int i = mo->indexOfClassInfo("TextSlots");
    if (i < 0) return true;
    const QStringList allowed = QString::fromLatin1(mo->classInfo(i).value()).split(',', Qt::SkipEmptyParts);
    for (const QString& name : allowed)
        if (name.trimmed() == QLatin1String(slot)) return true;
    return false;
}

// A widget counts as a form when it is a dialog or main window, or when it has no parent at all.
bool isForm(const QObject* o) {
    return o->isWidgetType() && (o->inherits("QDialog") || o->inherits("QMainWindow") || !o->parent());
}

// The Qt property that a slot writes on this object, or nullptr when the object has no such slot.
const char* slotProperty(const QObject* o, Slot slot) {
    const char* name = slotNames[slot];
    if (!classAllows(o, name)) return nullptr;
    // indexOfProperty finds only declared properties, and such a property named after the slot
    // takes precedence over the built-in mappings below.
    if (o->metaObject()->indexOfProperty(name) >= 0) return name;
    switch (slot) {
    case Caption:
        if (o->inherits("QLabel") || o->inherits("QAbstractButton") || o->inherits("QAction")) return "text";
        if (o->inherits("QGroupBox")) return "title";
        return isForm(o) ? "windowTitle" : nullptr;
    case Hint:
        return o->isWidgetType() || o->inherits("QAction") ? "statusTip" : nullptr;
    case Text:
        if (o->inherits("QLineEdit")) return "text";
        return o->inherits("QComboBox") ? "currentText" : nullptr;
    case Lines:
        return o->inherits("QTextEdit") || o->inherits("QPlainTextEdit") ? "plainText" : nullptr;
    // Items, DisplayLabel and Tabs have no built-in property; TranslateComponent handles Items
    // through replaceModelItems instead.
    default:
        return nullptr;
    }
}

// Plain QComboBox and QListWidget own their item model as a direct child; a model set from outside (a
// data-bound list) is not a child and stays untouched.
void replaceModelItems(QObject* o, const QStringList& items) {
    if (!o->inherits("QComboBox") && !o->inherits("QListWidget")) return;
    // Only the first direct child model is used.
    auto* model = o->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!model) return;
    // The existing rows are emptied first, then one row is inserted per item.
    model->removeRows(0, model->rowCount());
    model->insertRows(0, int(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // With no tab, indexOf gives -1 and left(-1) keeps the whole item, with no UserRole data.
        // "Budapest\tBP" shows "Budapest" and stores "BP".
        const qsizetype tab = items[row].indexOf('\t');
        model->setData(index, items[row].left(tab), Qt::DisplayRole);
        if (tab >= 0) model->setData(index, items[row].mid(tab + 1), Qt::UserRole);
    }
}

} // namespace

// The keys are case-folded on insert and in value(), so lookups ignore case. A missing file or an
// unreadable file ends with nothing loaded, because the free comes first.
bool lfcLanguages::LoadLanguageFile(const QString& path) {
    FreeLanguageFile();
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const ini::IniFile file(path, ini::IniFile::Reload::Never);
    if (!file.exists()) return false;
    for (const ini::IniFile::Entry& entry : file.readSection(QStringLiteral("STRINGS")))
        strings_.insert(entry.first.toCaseFolded(), entry.second);
    loaded_ = true;
    folder_ = info.absolutePath() + '/';
    name_ = info.completeBaseName();
    // suffix() is the text after the last dot: "Magyar.zrn" gives name "Magyar" and extension
    // ".zrn". A file without a dot gives an empty extension.
    extension_ = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    return true;
}

void lfcLanguages::FreeLanguageFile() {
    loaded_ = false;
    strings_.clear();
}

bool lfcLanguages::ChangeLanguage(const QString& name) {
    // folder_ stays empty until some file has loaded once.
    if (folder_.isEmpty()) return false;
    const QString path = FindNamedFile(folder_, name, extension_);
    return !path.isEmpty() && LoadLanguageFile(path);
}

QString lfcLanguages::value(const QString& key) const {
    // A missing key and an unloaded language both give an empty string, and callers cannot tell
    // the two apart.
    return loaded_ ? strings_.value(key.toCaseFolded()) : QString();
}

lfcLanguages::Entry lfcLanguages::ReadLanguageEntry(int number) const {
    return SplitLanguageValue(value(QString::number(number)));
}

// Only the first two semicolons split the value; later ones stay inside the items.
// "Save;Store;a|b|" gives caption "Save", hint "Store" and items [a, b]: the trailing bar ends the
// loop, while "a||b" keeps an empty middle item.
lfcLanguages::Entry lfcLanguages::SplitLanguageValue(const QString& value) {
    Entry entry;
    if (value.isEmpty()) return entry;
    const qsizetype first = value.indexOf(';');
    if (first < 0) {
        entry.caption = DecodeLanguageText(value);
        return entry;
    }
    entry.caption = DecodeLanguageText(value.left(first));
    QString rest = value.mid(first + 1);
    const qsizetype second = rest.indexOf(';');
    if (second < 0) {
        entry.hint = DecodeLanguageText(rest);
        return entry;
    }
    entry.hint = DecodeLanguageText(rest.left(second));
    rest = rest.mid(second + 1);
    for (;;) {
        const qsizetype bar = rest.indexOf('|');
        if (bar < 0) {
            entry.items << DecodeLanguageText(rest);
            break;
        }
        entry.items << DecodeLanguageText(rest.left(bar));
        rest = rest.mid(bar + 1);
        if (rest.isEmpty()) break;
    }
    return entry;
}

// "/e" or "/E" becomes a line break, and "/t" or "/T" becomes a tab. Any other slash, including a
// trailing one, is copied: "a/Eb/x" becomes "a", a newline, then "b/x".
QString lfcLanguages::DecodeLanguageText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1].toLower() : QChar();
        if (text[i] == '/' && (next == 'e' || next == 't')) {
            out += next == 'e' ? QChar('\n') : QChar('\t');
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Parts 0 and 1 both give the caption, part 2 the hint, and any other part an empty string.
QString lfcLanguages::GetLanguageTextPart(int number, int part) const {
    if (part == 0 || part == 1) return ReadLanguageEntry(number).caption;
    if (part == 2) return ReadLanguageEntry(number).hint;
    return QString();
}

QString lfcLanguages::GetLanguageText(int number) const {
    return ReadLanguageEntry(number).caption;
}

QString lfcLanguages::GetFieldTitle(const QString& fieldName) const {
    return value(fieldName);
}

// A missing or non-numeric Tag converts to 0, so entry 0 is read. The caption feeds the Caption,
// Text and DisplayLabel slots, and the items feed Lines, Items and Tabs. Empty parts are skipped,
// so the existing text stays.
void lfcLanguages::TranslateComponent(QObject* component) const {
    if (!component) return;
    const Entry entry = ReadLanguageEntry(component->property("Tag").toInt());
    auto setText = [&](Slot slot, const QString& text) {
        if (text.isEmpty()) return;
        if (const char* property = slotProperty(component, slot)) component->setProperty(property, text);
    };
    auto setList = [&](Slot slot, const QStringList& items) {
        if (items.isEmpty()) return;
        if (const char* property = slotProperty(component, slot)) {
            // A property named after the slot takes the list as it is. A built-in one such as
            // plainText takes the items joined by line breaks.
            if (qstrcmp(property, slotNames[slot]) == 0)
                component->setProperty(property, items);
            else
                component->setProperty(property, items.join('\n'));
        } else if (slot == Items && classAllows(component, slotNames[Items])) {
            replaceModelItems(component, items);
        }
    };
    setText(Caption, entry.caption);
    setText(Hint, entry.hint);
    setText(Text, entry.caption);
    setList(Lines, entry.items);
    setList(Items, entry.items);
    setText(DisplayLabel, entry.caption);
    setList(Tabs, entry.items);
}

void lfcLanguages::TranslateOwned(QObject* component) const {
    if (!component) return;
    // Objects with Tag 0 are not translated, but their children are still visited.
    if (component->property("Tag").toInt() != 0) TranslateComponent(component);
    const QObjectList owned = component->children(); // creation order
    for (QObject* child : owned)
        TranslateOwned(child);
}

void lfcLanguages::TranslateApplication(const QObjectList& windows) const {
    // The application object's children come first, then each window in the order given.
    TranslateOwned(QCoreApplication::instance());
    for (QObject* window : windows)
        TranslateOwned(window);
}

QString lfcLanguages::LanguageFolder() const {
    return loaded_ ? folder_ : QString();
}
QString lfcLanguages::LanguageName() const {
    return loaded_ ? name_ : QString();
}
QString lfcLanguages::LanguageExtension() const {
    return loaded_ ? extension_ : QString();
}

// This works from the last loaded file's folder even after a free. An empty extension makes the
// pattern "*", and chopped(0) then leaves every name whole.
void lfcLanguages::ListLanguages(QStringList& list) const {
    list.clear();
    if (folder_.isEmpty()) return;
    const QStringList files = QDir(folder_).entryList(
        {'*' + extension_}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& file : files)
        list << file.chopped(extension_.size());
}
