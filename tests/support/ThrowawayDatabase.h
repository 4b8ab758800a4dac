#pragma once
#include "engine/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Creates a sealed database from schema SQL in the temporary folder and opens it (password "titok").
inline void openThrowawayDatabase(const QTemporaryDir& dir, db::Database& database, const char* schema) {
    ASSERT_TRUE(dir.isValid());
    db::Database::create(dir.filePath(db::Database::kFileName), schema, "titok");
    database.setDirectory(dir.path());
    database.setPassword("titok");
    database.open();
}
