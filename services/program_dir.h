#pragma once
#include <QString>

// Where the programs find their files. Two layouts:
// - portable: nyelv/ lies beside the program; the delivered files, the settings file and adat/ are all in
//   the program folder (build/bin, or any folder the programs were copied to);
// - installed (a package under /usr): the program folder holds no nyelv/; the delivered files lie in the
//   install's share/zetu, the settings file in $XDG_CONFIG_HOME/zetu and the data in $XDG_DATA_HOME/zetu/adat.
// Nothing else builds these paths.

// The program folder: the running program's own folder unless another one was set (tests, tools that
// serve another program's folder).
QString ProgramDir();
void SetProgramDir(const QString& folder); // an empty folder restores the running program's own

bool InstalledLayout();
// The folder of the delivered files (nyelv/, szin/, jelentes/, the country list, the help text and the
// delivered empty database in adat.ures/).
QString DeliveredDir();
QString DeliveredFile(const QString& relative);
// The settings file of a program ("zetu_prg"), without its extension: beside the program, or in the
// user's configuration folder.
QString SettingsBase(const QString& programName);
// The data folder used when the settings name none, with a trailing separator.
QString DefaultDataFolder();

// Installed layout only (the portable folder is laid out by the build): makes the folder of the settings
// file and, when makeData is set and the default data folder holds no database yet, that folder with a copy
// of the delivered empty database. An existing file is never replaced. false, with one line per folder or
// file that could not be made in error; what already stood there is left as it was.
bool PrepareUserFolders(bool makeData, QString& error);
