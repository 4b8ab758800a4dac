// The Hungarian order: by itself, in SQL through the collation every connection knows, and in a cursor
// that places the rows it stores by the same order; the data file stays readable without it.
#include "DbFixture.h"
#include "engine/db/Collation.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"

#include <QFile>
#include <algorithm>
#include <random>
#include <sqlite3.h>

namespace {

// The alphabetical order, and a shuffle of it to store.
const QStringList kOrdered = {
    QString::fromUtf8("Abony"),   QString::fromUtf8("Ábrahámhegy"), QString::fromUtf8("Ács"),
    QString::fromUtf8("Acsa"),    QString::fromUtf8("Budapest"),    QString::fromUtf8("Cegléd"),
    QString::fromUtf8("Cukor"),   QString::fromUtf8("Csorna"),      QString::fromUtf8("Győr"),
    QString::fromUtf8("Gyula"),   QString::fromUtf8("Ózd"),         QString::fromUtf8("Örs"),
    QString::fromUtf8("Zsámbék"), QString::fromUtf8("Zsurk"),
};
const QStringList kShuffled = {
    QString::fromUtf8("Zsámbék"),     QString::fromUtf8("Örs"),    QString::fromUtf8("Gyula"),
    QString::fromUtf8("Ábrahámhegy"), QString::fromUtf8("Csorna"), QString::fromUtf8("Abony"),
    QString::fromUtf8("Zsurk"),       QString::fromUtf8("Ózd"),    QString::fromUtf8("Cukor"),
    QString::fromUtf8("Acsa"),        QString::fromUtf8("Győr"),   QString::fromUtf8("Budapest"),
    QString::fromUtf8("Ács"),         QString::fromUtf8("Cegléd"),
};

} // namespace

TEST(Collation, HungarianOrderOfNames) {
    // Pairs in their order: accented vowels beside the plain ones, digraphs as letters, a doubled digraph
    // as two of them, case and accents only between otherwise equal names.
    const std::pair<const char*, const char*> before[] = {
        {"Abony", "Ábrahámhegy"}, {"Ábrahámhegy", "Ács"}, {"Ács", "Acsa"},
        {"Cukor", "Csorna"},      {"Győr", "Gyula"},      {"Gyula", "Gyüre"},
        {"Ózd", "Örs"},           {"Zsámbék", "Zsurk"},   {"Ózd", "Pécs"},
        {"Zala", "Zsámbék"},      {"Bonyhád", "Bonnya"},  {"Lyukas", "Lyukasd"},
        {"ács", "Ács"},           {"Eger", "Égerszög"},   {"Nyárád", "Nyíregyháza"},
        {"Szeged", "Szekszárd"},  {"Tata", "Tyukod"},     {"Sz", "Szabadka"},
    };
    for (const auto& [a, b] : before) {
        const QString x = QString::fromUtf8(a), y = QString::fromUtf8(b);
        EXPECT_LT(db::compareHungarian(x, y), 0) << a << " < " << b;
        EXPECT_GT(db::compareHungarian(y, x), 0) << b << " > " << a;
        EXPECT_LT(db::compareHungarianUtf8(QByteArray(a), QByteArray(b)), 0) << a << " < " << b;
        EXPECT_LT(db::compareText(QStringLiteral("HU"), x, y), 0) << "by name, case-insensitive";
    }
    EXPECT_EQ(db::compareHungarian(QStringLiteral("Tata"), QStringLiteral("Tata")), 0);
    // An unknown name compares by code point: Á after Z.
    EXPECT_GT(
        db::compareText(QStringLiteral("binary"), QString::fromUtf8("Ábrahámhegy"), QStringLiteral("Zsurk")),
        0);
    QStringList sorted = kShuffled;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return db::compareHungarian(a, b) < 0; });
    EXPECT_EQ(sorted, kOrdered);
}

class CollatedTable : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("CREATE INDEX sor_nev ON sor (s_nev)"); // a stored index stays in byte order
    }
    static QStringList names(db::Table& t) {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i)
            out << t.recordAt(i).asString("s_nev");
        return out;
    }
};

TEST_F(CollatedTable, TheQueryTheCursorAndItsStoredRowsFollowTheOrder) {
    db::Statement insert(database.handle(), "INSERT INTO sor (s_nev) VALUES (?1)");
    for (const QString& n : kShuffled.mid(0, 7)) {
        insert.bind(1, n);
        insert.exec();
    }
    // SQL through the collation; byte order would put the accented names last.
    db::Statement byName(database.handle(), "SELECT s_nev FROM sor ORDER BY s_nev COLLATE hu");
    QStringList sql;
    while (byName.step())
        sql << byName.column(0).toString();
    QStringList firstSeven = kShuffled.mid(0, 7);
    std::sort(firstSeven.begin(), firstSeven.end(),
              [](const QString& a, const QString& b) { return db::compareHungarian(a, b) < 0; });
    EXPECT_EQ(sql, firstSeven);

    db::Table t(database, "sor", "a_sor");
    t.setIndexFieldNames("s_nev");
    t.setOrderCollation("s_nev", QString::fromLatin1(db::kHungarian));
    t.open();
    EXPECT_EQ(names(t), firstSeven);
    // Rows stored through the cursor take their place among the others without a re-read...
    for (const QString& n : kShuffled.mid(7)) {
        t.append();
        t.setValue("s_nev", n);
        t.post();
        EXPECT_EQ(t.asString("s_nev"), n);
    }
    EXPECT_EQ(names(t), kOrdered);
    // ...at the place a re-read gives them, a renamed one too.
    ASSERT_TRUE(t.locate("s_nev", QString::fromUtf8("Zsurk")));
    t.edit();
    t.setValue("s_nev", QString::fromUtf8("Aba"));
    t.post();
    EXPECT_EQ(t.recNo(), 0);
    const QStringList placed = names(t);
    t.refresh();
    EXPECT_EQ(names(t), placed);
    // A look-up by name stays exact: no case or accent folding.
    EXPECT_FALSE(t.locate("s_nev", QString::fromUtf8("ács")));
    EXPECT_TRUE(t.locate("s_nev", QString::fromUtf8("Ács")));
    EXPECT_THROW(t.setOrderCollation("s_nev", "klingon"), db::DbError);
}

// The file names no collation of ours: any SQLite tool reads it and finds it intact.
TEST_F(CollatedTable, TheFileStaysReadableWithoutTheCollation) {
    exec(QString::fromUtf8("INSERT INTO sor (s_nev) VALUES ('Ács'), ('Abony'), ('Zsámbék')"));
    db::Table t(database, "sor", "a_sor");
    t.setIndexFieldNames("s_nev");
    t.setOrderCollation("s_nev", "hu");
    t.open();
    t.append();
    t.setValue("s_nev", "Budapest");
    t.post();
    database.close();
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dir.filePath(db::Database::kFileName)).constData(), &plain,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    {
        db::Statement check(plain, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.column(0).toString(), "ok");
        db::Statement schema(plain, "SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%'");
        ASSERT_TRUE(schema.step());
        EXPECT_EQ(schema.columnInt64(0), 0);
        db::Statement rows(plain, "SELECT COUNT(*) FROM sor");
        ASSERT_TRUE(rows.step());
        EXPECT_EQ(rows.columnInt64(0), 4);
        // Without our connection's collation the order is unknown to the tool, as it should be.
        EXPECT_THROW(db::Statement(plain, "SELECT s_nev FROM sor ORDER BY s_nev COLLATE hu"), db::DbError);
    }
    sqlite3_close(plain);
}
