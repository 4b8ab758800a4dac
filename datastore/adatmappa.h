#pragma once
#include "datastore/sema.h"
#include "engine/db/FolderCheck.h"
#include "engine/db/FolderLock.h"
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
// problem, when given, gets what kept the folder from opening (None when it opened). A folder of the
// settings held by another program's lock is not replaced by adat beside the program: that would show
// another data set.
bool OpenDataFolder(T_adatmodul& dm, db::FolderProblem* problem = nullptr);

// Who holds a data folder's writer lock, for a message: "zetu_kar (4711)", or unknown when the lock file
// does not say.
QString FolderHolderText(const QString& folder, const QString& unknown);

// Takes the writer lock of the data folder for this program (the application's name), trying for up to
// waitMs. Empty when the lock is held, or when the folder is read-only (there is no writer to keep out);
// otherwise the message in the loaded language that says who holds the folder, or why it cannot be
// locked. busy, when given, tells the two apart.
QString LockDataFolder(db::FolderLock& lock, const QString& folder, int waitMs = 0, bool* busy = nullptr);

// Shows an engine error raised while the cursors open, told apart like a folder problem.
void ShowDataError(const db::DbError& error);
