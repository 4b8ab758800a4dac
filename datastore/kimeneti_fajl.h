#pragma once
#include <QString>

// Where a file the user names (an export, a printout) may be written: only at a new name or over a regular
// file, never over a link, a folder, a device, a FIFO or a socket, and never into a data folder (one that
// holds the database file), whose files belong to the programs alone.
enum class OutputProblem { None, Link, NotRegular, DataFolder };
OutputProblem CheckOutputFile(const QString& path);
