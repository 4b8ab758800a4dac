/*
 * Turns the settlement list delivered with the program into settlements with their postcodes, adds
 * to the database the ones it lacks, and indexes postcodes in both directions. ReadCountryList
 * reads the whole file and hands the bytes to ParseCountryList. At the first problem the parser
 * refuses the whole file through refused(), giving the problem and the 1-based line.
 * AddMissingSettlements and PostcodeIndex both take the parsed settlements, and neither keeps
 * anything beyond what it stores or builds.
 */
#include "datastore/orszagos_lista.h"

#include "engine/db/Collation.h"
#include "engine/db/Database.h"
#include "engine/db/Statement.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace {

// Builds an empty list that carries only the reason. The line stays 0 for problems not tied to a
// line, such as an unreadable file.
CountryList refused(CountryList::Problem problem, int line = 0) {
    CountryList l;
    l.problem = problem;
    l.line = line;
    return l;
}

} // namespace

CountryList ParseCountryList(const QByteArray& content) {
    QByteArray bytes = content;
    // A UTF-8 byte order mark would otherwise stick to the first column's name, so that column
    // would not be found.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QList<QByteArray> lines = bytes.split('\n');
    int header = -1;
    while (++header < lines.size() && lines[header].trimmed().isEmpty()) {
    }
    if (header >= lines.size()) return refused(CountryList::Problem::NoHeader, 1);
    const QStringList names = QString::fromUtf8(lines[header]).split(u';');
    // Names are compared after trimming and without regard to case, so " Megye" and "MEGYE" both
    // match. The lambda returns -1 for an absent column.
    auto column = [&names](QLatin1StringView name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int nameColumn = column(QLatin1StringView("telepules"));
    const int countyColumn = column(QLatin1StringView("megye"));
    const int codesColumn = column(QLatin1StringView("iranyitoszamok"));
    // The postcode column is optional: its -1 index makes field() give an empty text, which splits
    // into no codes.
    if (nameColumn < 0 || countyColumn < 0) return refused(CountryList::Problem::NoHeader, header + 1);

    CountryList list;
    list.settlements.reserve(lines.size());
    for (int i = header + 1; i < lines.size(); ++i) {
        // Blank lines between rows are passed over rather than refused.
        if (lines[i].trimmed().isEmpty()) continue;
        const QStringList fields = QString::fromUtf8(lines[i]).split(u';');
        // A short row gives empty texts for its missing columns, so only a missing name refuses
        // it. A missing county is kept as an empty text.
        auto field = [&fields](int c) {
            return c >= 0 && c < fields.size() ? fields[c].trimmed() : QString();
        };
        CountrySettlement s;
        s.telepules = field(nameColumn);
        s.megye = field(countyColumn);
        if (s.telepules.isEmpty()) return refused(CountryList::Problem::BadRow, i + 1);
        for (const QString& code : field(codesColumn).split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = code.toInt(&ok);
            // Each space-separated code must be exactly four characters and parse to at least
            // 1000. "0123" fails the 1000 test and "12345" fails the length test.
            if (!ok || code.size() != 4 || n < 1000) return refused(CountryList::Problem::BadRow, i + 1);
            s.iranyitoszamok << n;
        }
        // Codes are kept ascending within a settlement; repeats within one row are not removed
        // here.
        std::sort(s.iranyitoszamok.begin(), s.iranyitoszamok.end());
        list.settlements << s;
    }
    return list;
}

CountryList ReadCountryList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(CountryList::Problem::Unreadable);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return refused(CountryList::Problem::Unreadable);
    return ParseCountryList(content);
}

int AddMissingSettlements(db::Database& database, const QList<CountrySettlement>& settlements) {
    QSet<QString> stored;
    {
        // The statement lives in its own scope, so it is destroyed before the transaction and the
        // insert statement are created.
        db::Statement names(database.handle(), QStringLiteral("SELECT t_telepules FROM telepulesek"));
        while (names.step())
            stored.insert(names.column(0).toString());
    }
    QList<const CountrySettlement*> missing;
    for (const CountrySettlement& s : settlements) {
        if (stored.contains(s.telepules)) continue;
        // Recording the name here makes any later listing of the same name skip, so the first
        // listing's county is the one stored.
        stored.insert(s.telepules);
        missing << &s;
    }
    // Stored in alphabetical order, so that the storage order of a fresh table is the order of its lists.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const CountrySettlement* a, const CountrySettlement* b) {
                         // The sort is stable, so names that compareHungarian ranks equal keep the
                         // list's order.
                         return db::compareHungarian(a->telepules, b->telepules) < 0;
                     });
    // With nothing missing, no transaction is opened.
    if (missing.isEmpty()) return 0;
    db::Transaction transaction(database);
    db::Statement insert(database.handle(),
                         QStringLiteral("INSERT INTO telepulesek (t_telepules, t_megye) VALUES (?1, ?2)"));
    for (const CountrySettlement* s : missing) {
        insert.bind(1, s->telepules);
        // An empty county is stored as NULL, not as an empty text.
        insert.bind(2, s->megye.isEmpty() ? QVariant() : QVariant(s->megye));
        insert.exec();
        // The reset lets the one prepared insert be reused for the next settlement.
        insert.reset();
    }
    // The commit comes only after every insert has run.
    transaction.commit();
    return int(missing.size());
}

// A name listed more than once merges its codes into one list. A code shared by several
// settlements lists each name once, in the order the names first appear.
PostcodeIndex::PostcodeIndex(const QList<CountrySettlement>& settlements) {
    for (const CountrySettlement& s : settlements) {
        QList<int>& codes = byName_[s.telepules];
        for (int code : s.iranyitoszamok) {
            if (!codes.contains(code)) codes << code;
            QStringList& names = byCode_[code];
            if (!names.contains(s.telepules)) names << s.telepules;
        }
        // Sorting after each settlement keeps byName_ ascending even when a later listing of the
        // name adds lower codes.
        std::sort(codes.begin(), codes.end());
    }
}
