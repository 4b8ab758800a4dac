#pragma once
#include "datastore/sema.h"
#include "engine/db/FolderCheck.h"
#include "services/lfcDialogs.h"

#include <QString>

class T_adatmodul;
namespace db {
class Database;
class DbError;
}

// The start-up's checks of the data folder, and the messages that tell the user what is wrong with it.

// Checks a data folder that did not open against the table password of the build and the delivered schema.
db::FolderCheck CheckDataFolder(const QString& folder);

// The message number of a folder problem (100 when the folder holds no data file).
int FolderMessageNumber(db::FolderProblem problem);
// The message in the loaded language, with its table, column, version or tool path, and the engine's text
// below it.
QString FolderMessageText(const db::FolderCheck& check);

// Opens the module's data folder as OpenDatabase does, checks its schema, and says once what the user
// must know: false after an error message when no folder opens or the one that opens lacks a table or
// column; true, with a warning, when the folder of the settings did not open and adat beside the program
// is used, or when the folder is read-only.
bool OpenDataFolder(T_adatmodul& dm);

// Shows an engine error raised while the cursors open, told apart like a folder problem.
void ShowDataError(const db::DbError& error);
