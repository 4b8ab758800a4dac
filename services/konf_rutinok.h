#pragma once
#include "services/konf_kulcsok.h"

#include <QString>

// The settings file: one INI file beside the program, opened first at start-up and closed last at exit.
// Every read goes to the file and every write reaches the disk at once; a refused write is lost (the
// writers return false). While no file is open the readers give their defaults and writes are lost.

// The program's path with its extension ".exe" (any case) replaced by ".zrk", or ".zrk" appended when the
// program has no such extension: zetu_prg.exe -> zetu_prg.zrk, zetu_prg -> zetu_prg.zrk.
QString SettingsFileNameFor(const QString& programPath);

void OpenSettings(); // the settings file of the running program
void OpenSettings(const QString& programPath);
void CloseSettings();
QString SettingsFileName(); // empty while closed

QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
bool WriteString(const QString& section, const QString& key, const QString& value);
int ReadInteger(const QString& section, const QString& key, int defaultValue);
bool WriteInteger(const QString& section, const QString& key, int value);
bool ReadBool(const QString& section, const QString& key, bool defaultValue);
bool WriteBool(const QString& section, const QString& key, bool value);

// The same for the keys of konf_kulcsok.h, with their defaults.
QString ReadString(const konf_kulcsok::SettingKey<const char*>& key);
bool WriteString(const konf_kulcsok::SettingKey<const char*>& key, const QString& value);
int ReadInteger(const konf_kulcsok::SettingKey<int>& key);
bool WriteInteger(const konf_kulcsok::SettingKey<int>& key, int value);
bool ReadBool(const konf_kulcsok::SettingKey<bool>& key);
bool WriteBool(const konf_kulcsok::SettingKey<bool>& key, bool value);
