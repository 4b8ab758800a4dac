#pragma once
#include "engine/db/Database.h"
#include "zetu_config.h"

#include <QString>

// Runs one statement on a data folder's database, opened with the build's table password, as a test sets a
// folder up before a program opens it.
inline void ExecuteIn(const QString& folder, const QString& text) {
    db::Database d;
    d.setDirectory(folder);
    d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    d.open();
    d.execute(text);
}
