#pragma once
#include "engine/db/FolderCheck.h"

namespace db {
class Database;
}

// The schema the build delivers and the upgrade of data folders made by earlier versions.

// The schema the build delivers (data/schema.sql, built in).
const db::SchemaModel& DeliveredSchema();
// Brings an open data folder of an earlier schema version up to the delivered one, in one transaction:
// each step adds the tables of its version as the delivered schema defines them. False when a step
// failed (nothing changed then) or the folder cannot be written; true when the folder is up to date.
bool UpgradeSchema(db::Database& adatok);
// The schema version a data folder records (1 without a record).
int SchemaVersion(db::Database& adatok);
