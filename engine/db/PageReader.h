#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>

class QFile;

namespace db {

// Reads an SQLite database file page by page after the documented file format, without the engine: the
// b-trees, the freelist and the records of table leaf pages. Every offset, length and page number is
// checked against the file, trees are walked without recursion and overflow chains stop at a cycle, so a
// damaged or hostile file yields less, never a crash or a hang.
class PageReader {
public:
    explicit PageReader(QByteArray bytes);    // a whole file in memory
    explicit PageReader(const QString& path); // reads the pages of a file as they are needed
    ~PageReader();
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    bool isValid() const { return pageSize_ != 0; } // a database header with a usable page size
    quint32 pageSize() const { return pageSize_; }
    quint32 pageCount() const { return pageCount_; } // whole pages in the file

    enum class Kind { Other, IndexInterior, TableInterior, IndexLeaf, TableLeaf };
    Kind kindOf(quint32 page) const;

    // The pages of the b-tree with this root: interior, leaf and overflow pages. Not complete when a page
    // on the way could not be read.
    struct Tree {
        std::set<quint32> pages;
        bool complete = true;
    };
    Tree tree(quint32 root) const;

    // The trunk and leaf pages of the freelist.
    std::set<quint32> freelist() const;

    // The records of one table leaf page: values are null, qint64, double, QString or QByteArray.
    struct Row {
        qint64 rowid = 0;
        QVariantList values;
    };
    struct Rows {
        QList<Row> rows;
        int unreadable = 0; // cells whose record could not be decoded
    };
    Rows tableLeaf(quint32 page) const;

    // Every entry of an index b-tree (of a rowid table the last value is the rowid).
    struct Entries {
        QList<QVariantList> entries;
        bool complete = true;
    };
    Entries index(quint32 root) const;

private:
    struct Cell;
    QByteArray page(quint32 number) const;
    bool cellAt(const QByteArray& data, quint32 offset, bool table, bool leaf, Cell& cell) const;
    bool payload(const QByteArray& data, const Cell& cell, QByteArray* out, std::set<quint32>* pages) const;
    Tree walk(quint32 root,
              const std::function<bool(const QByteArray& page, const Cell& cell)>& onCell) const;
    bool record(const QByteArray& payload, QVariantList& values) const;
    void readHeader();

    QByteArray bytes_;
    std::unique_ptr<QFile> file_;
    quint32 pageSize_ = 0;
    quint32 usable_ = 0;
    quint32 pageCount_ = 0;
    int encoding_ = 1; // 1 UTF-8, 2 UTF-16le, 3 UTF-16be
};

} // namespace db
