/*
 * Holds the settings as one file-scope IniFile owned by a unique_ptr, which OpenSettings creates
 * and CloseSettings destroys. Every reader and writer forwards to it while it exists. While it is
 * closed, readers return their default and writers return false without touching anything. The
 * SettingKey overloads just unpack the section, key and default and call the plain forms.
 */
#include "konf_rutinok.h"

#include "engine/ini/IniFile.h"

#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

using konf_kulcsok::SettingKey;

namespace {
std::unique_ptr<ini::IniFile> settings;
}

QString SettingsFileNameFor(const QString& programPath) {
    const QString extension = QStringLiteral(".exe");
    // The match ignores case, so "A.Exe" loses its four-letter extension and becomes "A.zrk".
    const QString base = programPath.endsWith(extension, Qt::CaseInsensitive)
                             ? programPath.chopped(extension.size())
                             : programPath;
    return base + QStringLiteral(".zrk");
}

// The running program's file name, in the program folder (which tests and tools may move).
void OpenSettings() {
    OpenSettings(SettingsBase(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

void OpenSettings(const QString& programPath) {
    // A second open replaces the current file object, and the previous one is destroyed.
    settings = std::make_unique<ini::IniFile>(SettingsFileNameFor(programPath));
}

void CloseSettings() {
    settings.reset();
}

QString SettingsFileName() {
    return settings ? settings->fileName() : QString();
}

QString ReadString(const QString& section, const QString& key, const QString& defaultValue) {
    return settings ? settings->readString(section, key, defaultValue) : defaultValue;
}

bool WriteString(const QString& section, const QString& key, const QString& value) {
    // The && short-circuits, so while closed no write is attempted and the result is false.
    return settings && settings->writeString(section, key, value);
}

int ReadInteger(const QString& section, const QString& key, int defaultValue) {
    return settings ? settings->readInteger(section, key, defaultValue) : defaultValue;
}

bool WriteInteger(const QString& section, const QString& key, int value) {
    return settings && settings->writeInteger(section, key, value);
}

bool ReadBool(const QString& section, const QString& key, bool defaultValue) {
    return settings ? settings->readBool(section, key, defaultValue) : defaultValue;
}

bool WriteBool(const QString& section, const QString& key, bool value) {
    return settings && settings->writeBool(section, key, value);
}

QString ReadString(const SettingKey<const char*>& key) {
    // The default is converted from UTF-8; an empty default gives an empty QString.
    return ReadString(key.section, key.key, QString::fromUtf8(key.defaultValue));
}

bool WriteString(const SettingKey<const char*>& key, const QString& value) {
    return WriteString(key.section, key.key, value);
}

int ReadInteger(const SettingKey<int>& key) {
    return ReadInteger(key.section, key.key, key.defaultValue);
}

bool WriteInteger(const SettingKey<int>& key, int value) {
    return WriteInteger(key.section, key.key, value);
}

bool ReadBool(const SettingKey<bool>& key) {
    return ReadBool(key.section, key.key, key.defaultValue);
}

bool WriteBool(const SettingKey<bool>& key, bool value) {
    return WriteBool(key.section, key.key, value);
}
