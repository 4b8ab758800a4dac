#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The country's settlements as delivered beside the program (telepulesek.csv): UTF-8, ';'-separated, one
// header line naming the columns, of which telepules (the name) and megye (the county) are read, and
// iranyitoszamok (the postcodes, separated by spaces) when present; the other columns are not used.

struct CountrySettlement {
    QString telepules;
    QString megye;
    QList<int> iranyitoszamok;
};

struct CountryList {
    enum class Problem { None, Unreadable, NoHeader, BadRow };
    Problem problem = Problem::None;
    int line = 0; // the line of a bad row (1 is the header)
    QList<CountrySettlement> settlements;
    bool ok() const { return problem == Problem::None; }
};

// Reads the list; a file that cannot be read, has no telepules and megye columns, or holds a row without a
// name or with a postcode that is not a four-digit number is refused whole (problem and line say why).
CountryList ReadCountryList(const QString& path);
CountryList ParseCountryList(const QByteArray& content);

// Adds every listed settlement whose name is not stored yet (the exact text, as every look-up matches it),
// in Hungarian alphabetical order, in one transaction: stored rows and their t_id stay as they are, and a
// name listed twice is added once. Returns how many were added; throws DbError with nothing added.
int AddMissingSettlements(db::Database& db, const QList<CountrySettlement>& settlements);

// Which settlements a postcode belongs to and which postcodes a settlement has, by the country list.
class PostcodeIndex {
public:
    PostcodeIndex() = default;
    explicit PostcodeIndex(const QList<CountrySettlement>& settlements);
    bool isEmpty() const { return byName_.isEmpty(); }
    // The settlements of a postcode, in the list's order; none for an unknown one.
    QStringList settlements(int postcode) const { return byCode_.value(postcode); }
    // The postcodes of a settlement by its exact name, ascending; none for an unknown one.
    QList<int> postcodes(const QString& settlement) const { return byName_.value(settlement); }

private:
    QHash<int, QStringList> byCode_;
    QHash<QString, QList<int>> byName_;
};
