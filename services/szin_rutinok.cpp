#include "szin_rutinok.h"

#include "engine/ini/IniFile.h"
#include "services/konf_rutinok.h"
#include "services/named_file.h"
#include "services/program_dir.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

const QString kSection = QStringLiteral("SZINEK");
const QString kExtension = QStringLiteral(".zrs");
const QString kDefaultScheme = QStringLiteral("szürke");

// The colours of the screens beyond the controls' record while no scheme could be loaded; with the
// record's own initial values they are the delivered grey scheme, so every text stays readable.
struct BuiltInColor {
    const char* key;
    ColorValue value;
};
constexpr BuiltInColor kBuiltInScreenColors[] = {
    {"cimsor_hatter", 0x000000}, {"cimsor_szoveg", 0xFFFFFF},  {"menu_hatter", 0x000000},
    {"menu_szoveg", 0xFFFFFF},   {"menu_fokuszalt", 0xE6D2BE}, {"megjegyzes_szoveg", 0x00FFFF},
};

ColorValue builtInColor(const QString& key) {
    const TlfcColors record;
    for (const TlfcColorSlot& slot : TlfcColorSlots)
        if (key.compare(QLatin1String(slot.schemeKey), Qt::CaseInsensitive) == 0) return record.*slot.field;
    for (const BuiltInColor& color : kBuiltInScreenColors)
        if (key.compare(QLatin1String(color.key), Qt::CaseInsensitive) == 0) return color.value;
    return 0;
}

std::unique_ptr<ini::IniFile> scheme;
std::function<void(const TlfcColors&)> schemeColorsHandler;

QString programSchemeFolder() {
    return QDir(ProgramDir()).filePath(QStringLiteral("szin")) + u'/';
}

bool loadScheme(const QString& folder, const QString& name) {
    const QString path = FindNamedFile(folder, name, kExtension);
    if (path.isEmpty()) return false;
    auto file = std::make_unique<ini::IniFile>(path, ini::IniFile::Reload::Never);
    if (!file->hasSection(kSection)) return false; // unreadable or not a colour scheme
    scheme = std::move(file);
    return true;
}

} // namespace

void SetSchemeColorsHandler(std::function<void(const TlfcColors&)> handler) {
    schemeColorsHandler = std::move(handler);
}

bool LoadColorScheme() {
    SaveColorScheme();
    const QString folder = programSchemeFolder();
    const bool loaded =
        loadScheme(folder, ReadString(konf_kulcsok::szin)) || loadScheme(folder, kDefaultScheme);
    ApplySchemeColors(); // the built-in colours when neither could be loaded
    return loaded;
}

void SaveColorScheme() {
    if (!scheme) return;
    WriteString(konf_kulcsok::szin, SchemeName());
    scheme.reset();
}

bool ChangeColorScheme(const QString& name) {
    WriteString(konf_kulcsok::szin, name);
    scheme.reset();
    return LoadColorScheme();
}

void ApplySchemeColors() {
    if (schemeColorsHandler) schemeColorsHandler(SchemeColors());
}

ColorValue SchemeColor(const QString& key) {
    return scheme ? ColorValue(scheme->readInteger(kSection, key, 0)) : builtInColor(key);
}

TlfcColors SchemeColors() {
    TlfcColors colors;
    for (const TlfcColorSlot& slot : TlfcColorSlots)
        colors.*slot.field = SchemeColor(slot.schemeKey);
    return colors;
}

QString SchemeFolder() {
    return scheme ? scheme->fileName().left(scheme->fileName().lastIndexOf(u'/') + 1) : QString();
}

QString SchemeName() {
    return scheme ? QFileInfo(scheme->fileName()).fileName().chopped(kExtension.size()) : QString();
}

QString SchemeExtension() {
    return scheme ? scheme->fileName().right(kExtension.size()) : QString();
}

void ListColorSchemes(QStringList& list) {
    list.clear();
    const QString folder = scheme ? SchemeFolder() : programSchemeFolder();
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& file :
         QDir(folder).entryList({u'*' + kExtension}, filters, QDir::Name | QDir::IgnoreCase))
        if (file.size() > kExtension.size()) list.append(file.chopped(kExtension.size()));
}
