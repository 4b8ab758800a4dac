/*
 * Holds at most one colour-scheme INI file in scheme and builds a colour record from it through
 * TlfcColorSlots. The record is handed to the registered handler; while no scheme is loaded, the
 * built-in table answers instead. LoadColorScheme first stores and releases the current scheme
 * through SaveColorScheme, then reloads the name found in the settings, falling back to the
 * default scheme.
 */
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

// The colours while no scheme could be loaded: those of the delivered grey scheme, so every text reads.
struct BuiltInColor {
    const char* key;
    ColorValue value;
};
// Lookups in this table ignore case, and a key that is not listed gives 0.
constexpr BuiltInColor kBuiltInColors[] = {
    {"hatter", 0xA05528},
    {"keret", 0xE6D5BE},
    {"fokuszalt", 0xE6D2BE},
    {"kivalasztott", 0xFFFFFF},
    {"kiemelt", 0x785028},
    {"nyil", 0x000000},
    {"ablak_keret", 0x000000},
    {"fejlec", 0x000000},
    {"fejlec_aktiv", 0xFFFFFF},
    {"fejlec_nem_aktiv", 0x808080},
    {"fejlec_bezar_aktiv", 0x0000FF},
    {"fejlec_bezar_nem_aktiv", 0x3C3CA0},
    {"fejlec_segitseg_aktiv", 0x808000},
    {"fejlec_segitseg_nem_aktiv", 0xAA5555},
    {"fejlec_kicsinyites_aktiv", 0x00FF00},
    {"fejlec_kicsinyites_nem_aktiv", 0x008000},
    {"fejlec_nagyitas_aktiv", 0x00FFFF},
    {"fejlec_nagyitas_nem_aktiv", 0x008080},
    {"cimsor_hatter", 0x000000},
    {"cimsor_szoveg", 0xFFFFFF},
    {"menu_hatter", 0x000000},
    {"menu_szoveg", 0xFFFFFF},
    {"menu_fokuszalt", 0xA06E3C},
    {"megjegyzes_szoveg", 0x00FFFF},
};

ColorValue builtInColor(const QString& key) {
    for (const BuiltInColor& color : kBuiltInColors)
        if (key.compare(QLatin1String(color.key), Qt::CaseInsensitive) == 0) return color.value;
    return 0;
}

std::unique_ptr<ini::IniFile> scheme;
std::function<void(const TlfcColors&)> schemeColorsHandler;

QString programSchemeFolder() {
    return DeliveredFile(QStringLiteral("szin")) + u'/';
}

// scheme changes only when the file exists and has the SZINEK section; otherwise the previous
// value stays.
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
    // This writes the current scheme's name to the settings, so the reload below picks the same
    // scheme unless the settings were changed in between.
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
    // Releasing first makes the SaveColorScheme inside LoadColorScheme do nothing, so the new name
    // just written is not replaced by the old one.
    scheme.reset();
    return LoadColorScheme();
}

void ApplySchemeColors() {
    if (schemeColorsHandler) schemeColorsHandler(SchemeColors());
}

ColorValue SchemeColor(const QString& key) {
    // With a scheme loaded, a missing key gives 0 rather than the built-in colour.
    return scheme ? ColorValue(scheme->readInteger(kSection, key, 0)) : builtInColor(key);
}

TlfcColors SchemeColors() {
    TlfcColors colors;
    for (const TlfcColorSlot& slot : TlfcColorSlots)
        colors.*slot.field = SchemeColor(slot.schemeKey);
    return colors;
}

QString SchemeFolder() {
    // When there is no slash, lastIndexOf gives -1 and the result is empty.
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
