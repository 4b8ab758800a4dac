#pragma once
#include <QByteArrayView>
#include <QStringView>

struct sqlite3;

namespace db {

// Named text orders that every connection of ours knows, for "ORDER BY field COLLATE name". They are used
// in queries only, never in a stored table or index definition, so a data file stays readable, and passes
// integrity_check, in any SQLite tool that lacks them.
//
// "hu", Hungarian alphabetical order (ICU's Hungarian rules): accented vowels beside their plain ones
// (Ábrahámhegy with the A's), cs, dz, dzs, gy, ly, ny, sz, ty, zs as letters of their own (Csorna after
// Cukor), a doubled digraph as two of them (Bonnya after Bonyhád); case and accents decide only between
// names that are otherwise equal, and byte order between names that still compare equal, so two
// different names never compare equal. Should ICU fail to open its collator, the order falls back to the
// byte order of the text.
inline constexpr char kHungarian[] = "hu";

// Registers every order on a connection; false when SQLite refused (out of memory).
bool registerCollations(sqlite3* handle);

// True for the name of an order above (case-insensitive, as SQLite matches them).
bool isCollation(QStringView name);

// Compares two texts in the named order, the same way the SQL order does (< 0, 0, > 0); an unknown name
// compares by code point.
int compareText(QStringView collation, QStringView a, QStringView b);
int compareHungarian(QStringView a, QStringView b);
int compareHungarianUtf8(QByteArrayView a, QByteArrayView b);

} // namespace db
