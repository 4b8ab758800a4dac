#pragma once
#include <QString>

// Opening of the data folder, over the data module's database component.

// True when the folder holds a database that opens with the table password and has the table cegek.
bool OpenDatabaseIn(const QString& folder);
// Tries the folder named by key adat of the settings, then the folder adat beside the program.
bool OpenDatabase();
void CloseDatabase();
// The working folder given to the database engine (the system's temporary folder).
QString PrivateFolder();
