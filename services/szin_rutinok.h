#pragma once
#include "services/TlfcColors.h"

#include <QString>
#include <QStringList>
#include <functional>

// Colour schemes: at most one scheme file ({program folder}/szin/{name}.zrs, section "SZINEK") is held in
// memory. The scheme to load is the one named in the settings (key "szin"), else "szürke". Loading applies
// the scheme's colour record through the handler that the control library registers; without one, loading
// only makes the colours available to SchemeColor and SchemeColors.

// Called with the record built from the loaded scheme (the control library puts it in force on every
// control). Pass an empty function to remove it.
void SetSchemeColorsHandler(std::function<void(const TlfcColors&)> handler);

// Writes the loaded scheme's name back, then loads the scheme named in the settings, or "szürke" when that
// one is missing or holds no section "SZINEK", and applies it. False when neither could be loaded: then
// the built-in colours (those of the delivered "szürke") are applied, so every text stays readable.
bool LoadColorScheme();
// When a scheme is loaded: stores its name in the settings and releases it.
void SaveColorScheme();
// Stores the name in the settings at once, releases the loaded scheme and loads (LoadColorScheme).
bool ChangeColorScheme(const QString& name);
// Hands the loaded scheme's record (the built-in one while none is loaded) to the handler.
void ApplySchemeColors();

// The value of the key in section "SZINEK" ("255", "$FF", "0xFF" or "0XFF"); 0 when the key is missing or
// its value is not an integer. While no scheme is loaded: the built-in colour of the key (0 for a key the
// program does not use).
ColorValue SchemeColor(const QString& key);
// The record of the eighteen keys, each read with SchemeColor.
TlfcColors SchemeColors();

// Derived from the loaded file, empty while none is loaded: its folder with a trailing "/", its file name
// less the extension, and the extension with its dot.
QString SchemeFolder();
QString SchemeName();
QString SchemeExtension();

// Clears the list and adds the names of the scheme files (less their extension) of the loaded scheme's
// folder, or of the folder szin beside the program while none is loaded, by name without regard to case.
void ListColorSchemes(QStringList& list);
