// A damaged database file read page by page: every call of the reader returns, whatever the bytes.
#include "engine/db/Database.h"
#include "engine/db/PageReader.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A sound file with interior pages, an index, overflow chains and a freelist.
    static const QByteArray sound = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("minta.zdb"));
        db::Database::create(
            path,
            QStringLiteral("PRAGMA page_size = 512;"
                           "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, n INTEGER, r REAL, b BLOB);"
                           "CREATE INDEX t_s ON t (s);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                           "INSERT INTO t SELECT NULL, 'sor ' || i, i * 1000003 - 30, i / 7.0, "
                           "CASE WHEN i % 9 = 0 THEN zeroblob(1500) END FROM n;"
                           "DELETE FROM t WHERE id % 4 = 0;"),
            QStringLiteral("jelszo"));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The input overwrites bytes of the sound file: the first two bytes pick the place; an input
    // starting with 0xff is a whole file of its own.
    QByteArray bytes = sound;
    if (size >= 1 && data[0] == 0xff) {
        bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else if (size >= 2) {
        const int at = ((data[0] << 8) | data[1]) % int(bytes.size());
        for (size_t i = 2; i < size && at + int(i) - 2 < bytes.size(); ++i)
            bytes[at + int(i) - 2] = char(data[i]);
    }
    const db::PageReader r(bytes);
    r.freelist();
    for (quint32 p = 0; p <= r.pageCount() + 1; ++p) {
        r.kindOf(p);
        r.tree(p);
        r.tableLeaf(p);
        r.index(p);
    }
    return 0;
}
