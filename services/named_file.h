#pragma once
#include <QString>

// The file {folder}{name}{extension} of a named data file (a language, a colour scheme), matched without
// regard to case when the exact name is not there, as the listings of these folders show the names. The
// folder ends with "/". Empty when the name is empty, holds a path separator or names no file.
QString FindNamedFile(const QString& folder, const QString& name, const QString& extension);
