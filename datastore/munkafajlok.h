#pragma once
#include "engine/db/FolderLock.h"

#include <QString>
#include <QStringList>

// The files of ours that stand in a data folder only for a while, or that belong to the running programs
// rather than to the data: SQLite's journals beside the database, the folder's writer lock, the build's
// copy of the delivered database, a repair's new file and a restore's staging folder. A backup never
// stores them, a restore never puts them into the folder, and what a stopped job left behind goes at the
// next start of a program.

// The writer lock beside the database, held by a program for as long as it may write to the folder.
inline constexpr const char* kWriterLockName = db::FolderLock::kFileName;
// The hidden folder a restore unpacks into, inside the data folder (and beside the file a database link
// names), followed by six random characters.
inline constexpr char kRestoreStagingPrefix[] = ".visszatoltes-";

// Whether a name of the data folder (no folder part) is one of ours.
bool IsWorkFile(const QString& name);

// Removes what a stopped restore, repair or build left in a data folder: restore staging folders (also
// those that earlier versions made beside the folder), the repair's unfinished new file and the build's
// copy of the delivered database, in the folder and beside the file a database link names. Journals and
// the lock file stay: SQLite rolls an unfinished save back from its journal, and the lock belongs to
// whoever holds it. Only for a program that holds the folder's writer lock, so that no restore or repair
// is running. Returns the paths it removed.
QStringList CleanDataFolderLeftovers(const QString& folder);
