/*
 * Tests a PageReader that parses raw database file bytes without the engine. SetUp builds a file
 * through the engine, closes it and keeps a copy of its bytes. The helpers reopen the database
 * only to ask dbstat and sqlite_master for page lists and roots, then close it again. Tests
 * compare the reader's trees, rows, index entries and freelist with the engine's answers, then
 * damage copies of the bytes case by case and check that the reader still returns.
 */
#include "DbFixture.h"

#include "engine/db/PageReader.h"
#include "engine/db/Statement.h"

#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <set>

using db::PageReader;

// A file with every kind of value, an interior level, an index and a row spilling over three pages.
class PageReaderTest : public DbFixture {
protected:
    // The database is closed before read(), so the bytes come from the file with no connection
    // open; pagesOf and rootOf leave it closed too.
    void SetUp() override {
        DbFixture::SetUp();
        exec("CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, n INTEGER, r REAL, b BLOB);"
             "CREATE INDEX t_n ON t (n);"
             "CREATE TABLE big (id INTEGER PRIMARY KEY, b BLOB);");
        exec("BEGIN");
        db::Statement ins(database.handle(), "INSERT INTO t (s, n, r, b) VALUES (?1, ?2, ?3, ?4)");
        // Row i takes ints[i % 10], so each value is stored in 60 of the 600 rows, including the
        // smallest qint64.
        const qint64 ints[] = {0,
                               1,
                               -1,
                               127,
                               -129,
                               40000,
                               -8388609,
                               2147483648LL,
                               -140737488355329LL,
                               std::numeric_limits<qint64>::min()};
        // s is NULL on every seventh row and r is set only on every third (i = 3 gives 0.375). b
        // is set on every fifth, with length i % 40 and filled with byte i (i = 45 gives five
        // bytes of 45).
        for (int i = 0; i < 600; ++i) {
            ins.bind(1, i % 7 == 0 ? QVariant()
                                   : QVariant(QString::fromUtf8("ő sor %1 ").repeated(i % 9 + 1).arg(i)));
            ins.bind(2, ints[i % 10]);
            ins.bind(3, i % 3 == 0 ? QVariant(i / 8.0) : QVariant());
            ins.bind(4, i % 5 == 0 ? QVariant(QByteArray(i % 40, char(i))) : QVariant());
            ins.exec();
        }
        // A 3 * 4096-byte blob cannot fit on one page; the first test expects exactly three
        // overflow pages for it.
        exec(QStringLiteral("INSERT INTO big VALUES (1, randomblob(%1))").arg(3 * 4096));
        exec("COMMIT");
        database.close();
        bytes = read();
    }
    // Returns an empty array when the file cannot be opened.
    QByteArray read() {
        QFile f(dir.filePath(db::Database::kFileName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // When type is 'all', the second condition is true for every row, so all page types are
    // listed.
    std::set<quint32> pagesOf(const QString& table, const QString& type = QStringLiteral("all")) {
        database.open();
        db::Statement st(database.handle(),
                         "SELECT pageno FROM dbstat WHERE name = ?1 AND (?2 = 'all' OR pagetype = ?2)");
        st.bind(1, table);
        st.bind(2, type);
        std::set<quint32> pages;
        while (st.step())
            pages.insert(quint32(st.columnInt64(0)));
        database.close();
        return pages;
    }
    // Returns 0 when no object has that name.
    quint32 rootOf(const QString& name) {
        database.open();
        db::Statement st(database.handle(), "SELECT rootpage FROM sqlite_master WHERE name = ?1");
        st.bind(1, name);
        const quint32 root = st.step() ? quint32(st.columnInt64(0)) : 0;
        database.close();
        return root;
    }
    // Every call of the reader on every page: whatever the bytes, it returns.
    static void readEverything(const PageReader& r) {
        r.freelist();
        // Pages 0 and pageCount + 1 lie outside the file, so out-of-range numbers are tried too;
        // only returning is checked.
        for (quint32 p = 0; p <= r.pageCount() + 1; ++p) {
            r.kindOf(p);
            r.tree(p);
            r.tableLeaf(p);
            r.index(p);
        }
    }
    // Writes big-endian: v = 0x01020304 gives the bytes 01 02 03 04.
    static void put32(QByteArray& b, qint64 at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(v >> (24 - 8 * i));
    }
    // Pages are numbered from 1 and are 4096 bytes long, so page 3 starts at 8192.
    qint64 offsetOf(quint32 page) const { return qint64(page - 1) * 4096; }

    QByteArray bytes;
};

TEST_F(PageReaderTest, ASoundFileReadsAsTheEngineReadsIt) {
    PageReader r(bytes);
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.pageSize(), 4096u);
    EXPECT_EQ(r.pageCount(), quint32(bytes.size() / 4096));

    // The walk from the root must reach exactly the pages dbstat lists for the table, interior
    // pages included.
    const PageReader::Tree t = r.tree(rootOf("t"));
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.pages, pagesOf("t"));
    EXPECT_GT(pagesOf("t", "internal").size(), 0u);
    const PageReader::Tree big = r.tree(rootOf("big"));
    EXPECT_TRUE(big.complete);
    EXPECT_EQ(big.pages, pagesOf("big")); // with its overflow pages
    EXPECT_EQ(pagesOf("big", "overflow").size(), 3u);

    // Every value of every row, as the engine gives it.
    QMap<qint64, QVariantList> rows;
    // Rows from every leaf are keyed by rowid, so each can be matched to the engine's row with the
    // same id.
    for (quint32 p : pagesOf("t", "leaf")) {
        const PageReader::Rows leaf = r.tableLeaf(p);
        EXPECT_EQ(leaf.unreadable, 0);
        for (const PageReader::Row& row : leaf.rows)
            rows.insert(row.rowid, row.values);
    }
    database.open();
    db::Statement st(database.handle(), "SELECT id, s, n, r, b FROM t ORDER BY id");
    int n = 0;
    while (st.step()) {
        ++n;
        const QVariantList values = rows.value(st.columnInt64(0));
        ASSERT_EQ(values.size(), 5);
        EXPECT_TRUE(values[0].isNull()); // the rowid stands for the key column
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(values[c], st.column(c)) << "row " << n << " column " << c;
    }
    EXPECT_EQ(rows.size(), n);
    db::Statement blob(database.handle(), "SELECT b FROM big");
    ASSERT_TRUE(blob.step());
    // The single row of big is rebuilt from its overflow chain and must equal the blob the engine
    // returns.
    const PageReader::Rows bigRows = r.tableLeaf(rootOf("big"));
    ASSERT_EQ(bigRows.rows.size(), 1);
    EXPECT_EQ(bigRows.rows[0].values[1].toByteArray(), blob.column(0).toByteArray());

    const PageReader::Entries index = r.index(rootOf("t_n"));
    EXPECT_TRUE(index.complete);
    std::set<qint64> rowids;
    // Each entry's last value is a rowid; one distinct rowid per table row shows that every row
    // was reached.
    for (const QVariantList& e : index.entries)
        rowids.insert(e.back().toLongLong());
    EXPECT_EQ(int(rowids.size()), n);
    EXPECT_EQ(r.kindOf(rootOf("t_n")) == PageReader::Kind::IndexLeaf ||
                  r.kindOf(rootOf("t_n")) == PageReader::Kind::IndexInterior,
              true);
    EXPECT_FALSE(r.index(rootOf("t")).complete); // a table tree is no index
}

TEST_F(PageReaderTest, TheFreelistIsEveryFreedPage) {
    database.open();
    exec("DELETE FROM t WHERE id > 100");
    const qint64 freed = [&] {
        db::Statement st(database.handle(), "PRAGMA freelist_count");
        return st.step() ? st.columnInt64(0) : 0;
    }();
    database.close();
    ASSERT_GT(freed, 5);
    PageReader r(dir.filePath(db::Database::kFileName));
    const std::set<quint32> free = r.freelist();
    EXPECT_EQ(qint64(free.size()), freed);
    for (quint32 p : pagesOf("t"))
        EXPECT_EQ(free.count(p), 0u);
}

// Damage of every kind: the reader returns, reads what is left and says where it could not.
TEST_F(PageReaderTest, DamagedPagesAreSkippedNeverFollowedForever) {
    const quint32 root = rootOf("t");
    const quint32 leaf = *pagesOf("t", "leaf").begin();
    const std::set<quint32> overflow = pagesOf("big", "overflow");
    // Row count of the undamaged leaf, used by the cell-pointer case to expect exactly one row
    // lost.
    const int leafRows = PageReader(bytes).tableLeaf(leaf).rows.size();
    ASSERT_GT(leafRows, 2);
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        std::function<void(const PageReader&)> expect;
    };
    // Each case pairs a damage with its checks. Cutting 4096 + 100 bytes from a file of N pages
    // leaves N - 2 whole pages plus a partial page, which is not counted.
    const QList<Case> cases{
        {"garbage leaf",
         [&](QByteArray& b) {
             // A fixed seed keeps the garbage the same on every run.
             QRandomGenerator gen(7);
             for (int i = 0; i < 4096; ++i)
                 b[offsetOf(leaf) + i] = char(gen.bounded(256));
             b[offsetOf(leaf)] = 13; // still looks like a table leaf
         },
         [&](const PageReader& r) {
             EXPECT_FALSE(r.tree(root).complete);
             r.tableLeaf(leaf);
         }},
        {"interior page that is its own child", [&](QByteArray& b) { put32(b, offsetOf(root) + 8, root); },
         [&](const PageReader& r) { EXPECT_FALSE(r.tree(root).complete); }},
        {"overflow chain in a loop",
         [&](QByteArray& b) {
             // Each overflow page gets its own number, so following the chain from it leads
             // straight back to it.
             for (quint32 p : overflow)
                 put32(b, offsetOf(p), p);
         },
         [&](const PageReader& r) {
             EXPECT_EQ(r.tableLeaf(rootOf("big")).unreadable, 1);
             EXPECT_FALSE(r.tree(rootOf("big")).complete);
         }},
        {"cell pointer past the page",
         [&](QByteArray& b) {
             b[offsetOf(leaf) + 8] = char(0xff);
             b[offsetOf(leaf) + 9] = char(0xff);
         },
         [&](const PageReader& r) {
             const PageReader::Rows rows = r.tableLeaf(leaf);
             EXPECT_EQ(rows.unreadable, 1);
             // Only the cell whose pointer was damaged is lost.
             EXPECT_EQ(rows.rows.size(), leafRows - 1);
         }},
        {"more cells than the page holds",
         [&](QByteArray& b) {
             b[offsetOf(leaf) + 3] = char(0xff);
             b[offsetOf(leaf) + 4] = char(0xff);
         },
         [&](const PageReader& r) { EXPECT_TRUE(r.tableLeaf(leaf).rows.isEmpty()); }},
        {"file cut in the middle of a page", [&](QByteArray& b) { b.truncate(b.size() - 4096 - 100); },
         [&](const PageReader& r) { EXPECT_EQ(r.pageCount(), quint32(bytes.size() / 4096 - 2)); }},
        {"not a database", [&](QByteArray& b) { b[0] = 'X'; },
         [&](const PageReader& r) {
             EXPECT_FALSE(r.isValid());
             EXPECT_TRUE(r.tree(root).pages.empty());
         }},
        {"page size that is no power of two",
         [&](QByteArray& b) {
             b[16] = 0x0f;
             b[17] = 0x00;
         },
         [&](const PageReader& r) { EXPECT_FALSE(r.isValid()); }},
        {"freelist trunk pointing to itself",
         [&](QByteArray& b) {
             // The header's freelist start and the trunk's link both point to leaf; the expected
             // freelist holds that page once.
             put32(b, 32, leaf);
             put32(b, offsetOf(leaf), leaf);
             put32(b, offsetOf(leaf) + 4, 0xffffffffu);
         },
         [&](const PageReader& r) { EXPECT_EQ(r.freelist(), std::set<quint32>{leaf}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy of the sound bytes, so damage never carries over.
        // readEverything runs before the checks, so a hang or crash on any page fails that case.
        QByteArray damaged = bytes;
        c.damage(damaged);
        PageReader r(damaged);
        readEverything(r);
        c.expect(r);
    }
}
