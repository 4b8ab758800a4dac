/*
 * Supplies the Hungarian order both to SQL queries and to in-program comparisons. Both go through
 * one process-wide ICU collator and fall back to the byte order of the UTF-8 text, so SQL and
 * program code sort alike. registerCollations must run on a connection before its queries name the
 * order.
 */
#include "Collation.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace db {

namespace {

// One collator for the process, opened on first use; ICU's comparisons are safe to share between threads.
const UCollator* hungarian() {
    // A function-local static is initialised once even under concurrent first calls; a failed open
    // stays null for the process.
    static const UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("hu", &status);
        if (U_FAILURE(status)) {
            if (c) ucol_close(c);
            return static_cast<UCollator*>(nullptr);
        }
        return c;
    }();
    return collator;
}

int byteOrder(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    // The common prefix decides first; if it is equal, the shorter text comes first, e.g. "ab"
    // before "abc".
    if (const int c = n > 0 ? std::memcmp(a.data(), b.data(), size_t(n)) : 0; c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int fromIcu(UCollationResult r) {
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// SQLite passes UTF-8 with explicit lengths and no terminator.
int hungarianSql(void*, int aLength, const void* a, int bLength, const void* b) {
    return compareHungarianUtf8(QByteArrayView(static_cast<const char*>(a), aLength),
                                QByteArrayView(static_cast<const char*>(b), bLength));
}

} // namespace

bool registerCollations(sqlite3* handle) {
    return sqlite3_create_collation_v2(handle, kHungarian, SQLITE_UTF8, nullptr, &hungarianSql, nullptr) ==
           SQLITE_OK;
}

bool isCollation(QStringView name) {
    return name.compare(QLatin1StringView(kHungarian), Qt::CaseInsensitive) == 0;
}

int compareHungarianUtf8(QByteArrayView a, QByteArrayView b) {
    if (const UCollator* c = hungarian()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r =
            ucol_strcollUTF8(c, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
        // An ICU error or tie drops to byte order, so two different texts never compare equal.
        if (U_SUCCESS(status) && r != UCOL_EQUAL) return fromIcu(r);
    }
    return byteOrder(a, b);
}

int compareHungarian(QStringView a, QStringView b) {
    if (const UCollator* c = hungarian()) {
        const UCollationResult r =
            ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                         reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
        if (r != UCOL_EQUAL) return fromIcu(r);
    }
    if (a == b) return 0;
    // The same tie-break as the SQL order: the bytes of the stored (UTF-8) text.
    return byteOrder(a.toUtf8(), b.toUtf8());
}

int compareText(QStringView collation, QStringView a, QStringView b) {
    if (isCollation(collation)) return compareHungarian(a, b);
    // compare's result is narrowed to -1, 0 or 1 to match the Hungarian path.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace db
