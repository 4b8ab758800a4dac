/*
 * Decodes an SQLite database file straight from its bytes, either held in memory or read page by
 * page from a file. readHeader() fixes the page size, usable size, page count and text encoding
 * once, and a zero page size makes every later call return nothing. walk() drives tree() and
 * index(): it visits each page of a b-tree once, hands each payload-bearing cell from cellAt() to
 * payload() and, for index entries, record(). freelist() and tableLeaf() read single pages without
 * walking. Any bad offset, pointer or length makes a call yield fewer pages or rows and clear a
 * complete flag, never fail outright.
 */
#include "PageReader.h"

#include <QFile>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace db {

namespace {

constexpr int kMaxDepth = 64; // far deeper than any b-tree the engine writes
// Page 1 begins with this database header, so its b-tree page header starts at offset 100 instead
// of 0.
constexpr quint32 kHeaderSize = 100;

// A read past the end yields 0, so a short or empty page decodes as zeros instead of reading out
// of bounds.
quint32 byteAt(const QByteArray& d, quint32 at) {
    return at < quint32(d.size()) ? quint8(d[int(at)]) : 0;
}
quint32 u16(const QByteArray& d, quint32 at) {
    return byteAt(d, at) << 8 | byteAt(d, at + 1);
}
quint32 u32(const QByteArray& d, quint32 at) {
    return u16(d, at) << 16 | u16(d, at + 2);
}

// An SQLite varint (1 to 9 bytes, big-endian, seven bits a byte but all eight in the ninth) read from
// d[pos, limit); false when it runs past the limit.
bool varint(const QByteArray& d, quint32& pos, quint32 limit, quint64& value) {
    value = 0;
    // The caller's limit is clamped to the data, so a limit beyond a truncated page stays in
    // bounds.
    limit = std::min(limit, quint32(d.size()));
    for (int i = 0; i < 9; ++i) {
        if (pos >= limit) return false;
        const quint8 b = quint8(d[int(pos++)]);
        // The ninth byte adds all eight of its bits, so nine bytes hold a full 64-bit value.
        if (i == 8) {
            value = (value << 8) | b;
            return true;
        }
        // For example, the bytes 0x81 0x00 give (1 << 7) | 0 = 128 and stop at the second byte,
        // whose high bit is clear.
        value = (value << 7) | (b & 0x7f);
        if (!(b & 0x80)) return true;
    }
    return true;
}

struct PageType {
    bool valid = false, table = false, leaf = false;
};

// The page-type flag byte: 2 index interior, 5 table interior, 10 index leaf, 13 table leaf; any
// other value is not a b-tree page.
PageType typeOf(quint32 flag) {
    switch (flag) {
    case 2:
        return {true, false, false};
    case 5:
        return {true, true, false};
    case 10:
        return {true, false, true};
    case 13:
        return {true, true, true};
    default:
        return {};
    }
}

} // namespace

struct PageReader::Cell {
    // Left child page, set only for interior cells.
    quint32 child = 0;
    qint64 rowid = 0;
    // False only for table interior cells, which carry a rowid and a child but no record.
    bool hasPayload = false;
    quint64 size = 0;  // whole payload
    quint32 local = 0; // bytes of it on the page
    quint32 start = 0; // where they begin
    // First overflow page, or 0 when the whole payload fits on the page.
    quint32 overflow = 0;
};

PageReader::PageReader(QByteArray bytes) : bytes_(std::move(bytes)) {
    readHeader();
}

PageReader::PageReader(const QString& path) : file_(std::make_unique<QFile>(path)) {
    // When the file cannot be opened the header is never read, so pageSize_ stays 0 and isValid()
    // is false.
    if (file_->open(QIODevice::ReadOnly)) readHeader();
}

PageReader::~PageReader() = default;

void PageReader::readHeader() {
    QByteArray head;
    qint64 size = 0;
    if (file_) {
        head = file_->read(kHeaderSize);
        size = file_->size();
    } else {
        head = bytes_.left(kHeaderSize);
        size = bytes_.size();
    }
    if (head.size() < int(kHeaderSize) || !head.startsWith(QByteArray("SQLite format 3", 16))) return;
    quint32 ps = u16(head, 16);
    // The format stores 65536 as 1 because it does not fit in two bytes.
    if (ps == 1) ps = 65536;
    if (ps < 512 || ps > 65536 || (ps & (ps - 1)) != 0) return;
    const quint32 reserved = byteAt(head, 20);
    // 480 is the smallest usable size the format allows; it also keeps the payload limits in
    // cellAt() positive.
    if (ps - reserved < 480) return;
    const quint32 enc = u32(head, 56);
    // An encoding outside 1 to 3 is read as UTF-8.
    encoding_ = (enc >= 1 && enc <= 3) ? int(enc) : 1;
    pageSize_ = ps;
    usable_ = ps - reserved;
    // A partial page at the end of the file is not counted; the cap keeps pageCount_ + 1 from
    // overflowing.
    pageCount_ = quint32(std::min<qint64>(size / ps, std::numeric_limits<quint32>::max() - 1));
}

QByteArray PageReader::page(quint32 number) const {
    // Page numbers start at 1; an empty result means the page is out of range or could not be read
    // in full.
    if (!isValid() || number < 1 || number > pageCount_) return {};
    const qint64 at = qint64(number - 1) * pageSize_;
    if (file_) {
        if (!file_->seek(at)) return {};
        QByteArray d = file_->read(pageSize_);
        return d.size() == int(pageSize_) ? d : QByteArray();
    }
    return bytes_.mid(at, pageSize_);
}

PageReader::Kind PageReader::kindOf(quint32 number) const {
    const QByteArray d = page(number);
    if (d.isEmpty()) return Kind::Other;
    switch (byteAt(d, number == 1 ? kHeaderSize : 0)) {
    case 2:
        return Kind::IndexInterior;
    case 5:
        return Kind::TableInterior;
    case 10:
        return Kind::IndexLeaf;
    case 13:
        return Kind::TableLeaf;
    default:
        return Kind::Other;
    }
}

// Parses the cell at offset pos of page d; false when any field runs past the usable area, which
// leaves the reserved bytes at the end of a page unread.
bool PageReader::cellAt(const QByteArray& d, quint32 pos, bool table, bool leaf, Cell& cell) const {
    if (pos >= usable_ || d.size() < int(usable_)) return false;
    cell = Cell();
    if (!leaf) {
        if (pos + 4 > usable_) return false;
        cell.child = u32(d, pos);
        pos += 4;
    }
    quint64 v = 0;
    if (table && !leaf) {
        if (!varint(d, pos, usable_, v)) return false;
        cell.rowid = qint64(v);
        return true;
    }
    if (!varint(d, pos, usable_, cell.size)) return false;
    // A payload cannot be larger than every usable byte of the file, so a larger size means a
    // damaged cell.
    if (cell.size > quint64(pageCount_) * usable_) return false; // larger than the file
    if (table) {
        if (!varint(d, pos, usable_, v)) return false;
        cell.rowid = qint64(v);
    }
    // How much of the payload stays on the page (the file format's rule).
    const quint64 u = usable_;
    // With a usable size of 4096 a table cell has x = 4061 and m = 489; a 5000-byte payload gives
    // k = 489 + 4511 % 4092 = 908 bytes on the page and 4092 bytes on one overflow page.
    const quint64 x = table ? u - 35 : ((u - 12) * 64 / 255) - 23;
    const quint64 m = ((u - 12) * 32 / 255) - 23;
    quint64 local = cell.size;
    if (cell.size > x) {
        const quint64 k = m + ((cell.size - m) % (u - 4));
        local = k <= x ? k : m;
    }
    cell.hasPayload = true;
    cell.local = quint32(local);
    cell.start = pos;
    if (quint64(pos) + local > usable_) return false;
    if (cell.size > local) {
        if (quint64(pos) + local + 4 > usable_) return false;
        // The four-byte number of the first overflow page follows the bytes kept on the page.
        cell.overflow = u32(d, pos + cell.local);
    }
    return true;
}

// Collects the local bytes, then follows the overflow chain: each overflow page starts with the
// number of the next one and carries up to usable_ - 4 bytes. Page numbers below 2 and pages
// already visited end it with false, so a looping chain stops. pages receives each overflow page
// for tree().
bool PageReader::payload(const QByteArray& d, const Cell& cell, QByteArray* out,
                         std::set<quint32>* pages) const {
    if (out) *out = d.mid(int(cell.start), int(cell.local));
    quint64 remaining = cell.size - cell.local;
    quint32 next = cell.overflow;
    std::set<quint32> seen;
    while (remaining > 0) {
        if (next < 2 || next > pageCount_ || !seen.insert(next).second) return false;
        const QByteArray o = page(next);
        if (o.isEmpty()) return false;
        if (pages) pages->insert(next);
        const quint32 take = quint32(std::min<quint64>(remaining, usable_ - 4));
        if (out) out->append(o.constData() + 4, int(take));
        remaining -= take;
        next = u32(o, 0);
    }
    return true;
}

bool PageReader::record(const QByteArray& p, QVariantList& values) const {
    values.clear();
    const quint32 size = quint32(p.size());
    quint32 pos = 0;
    quint64 headerSize = 0;
    // The header size counts its own varint, so it must reach at least past that varint and stay
    // within the payload.
    if (!varint(p, pos, size, headerSize) || headerSize < pos || headerSize > size) return false;
    std::vector<quint64> types;
    while (pos < headerSize) {
        quint64 t = 0;
        if (!varint(p, pos, quint32(headerSize), t)) return false;
        types.push_back(t);
    }
    quint64 body = headerSize;
    const auto* bytes = reinterpret_cast<const quint8*>(p.constData());
    for (quint64 t : types) {
        static constexpr quint64 intSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        // Serial types 10 and 11 are reserved by the format, so a record using them is treated as
        // damaged.
        if (t == 10 || t == 11) return false;
        // From 12 up, even types are blobs and odd types are text, with lengths (t - 12) / 2 and
        // (t - 13) / 2; integer division gives both.
        const quint64 len = t < 10 ? intSizes[t] : (t - 12) / 2;
        if (len > size - body) return false;
        const quint8* at = bytes + body;
        if (t == 0) {
            values << QVariant();
        } else if (t <= 6) {
            // Starting from -1 sign-extends: a one-byte type-1 value 0xFF becomes -1, not 255.
            qint64 v = (at[0] & 0x80) ? -1 : 0; // sign-extended
            for (quint64 i = 0; i < len; ++i)
                v = qint64((quint64(v) << 8) | at[i]);
            values << QVariant(v);
        } else if (t == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | at[i];
            double v;
            std::memcpy(&v, &bits, sizeof v);
            values << QVariant(v);
        } else if (t == 8 || t == 9) {
            // Types 8 and 9 hold the constants 0 and 1 with no body bytes.
            values << QVariant(qint64(t - 8));
        } else if (t % 2 == 0) {
            values << QVariant(QByteArray(reinterpret_cast<const char*>(at), qsizetype(len)));
        } else if (encoding_ == 1) {
            values << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(at), qsizetype(len)));
        } else {
            QString s;
            s.reserve(qsizetype(len / 2));
            // A trailing odd byte of UTF-16 text is dropped.
            for (quint64 i = 0; i + 1 < len; i += 2)
                s += QChar(encoding_ == 2 ? char16_t(at[i] | at[i + 1] << 8)
                                          : char16_t(at[i] << 8 | at[i + 1]));
            values << QVariant(s);
        }
        body += len;
    }
    return true;
}

// Walks depth-first with an explicit stack, so a deep or damaged tree cannot exhaust the call
// stack; queued ensures each page is read once, and a page reached a second time clears complete
// instead of being walked again.
PageReader::Tree PageReader::walk(quint32 root,
                                  const std::function<bool(const QByteArray&, const Cell&)>& onCell) const {
    Tree tree;
    std::vector<std::pair<quint32, int>> stack;
    std::set<quint32> queued;
    if (root < 1 || root > pageCount_) {
        tree.complete = false;
        return tree;
    }
    stack.emplace_back(root, 0);
    queued.insert(root);
    // Every later page must be of the same kind as the root; an index page inside a table tree
    // counts as damage.
    int tableTree = -1; // the root decides whether this is a table or an index tree
    while (!stack.empty()) {
        const quint32 number = stack.back().first;
        const int depth = stack.back().second;
        stack.pop_back();
        const QByteArray d = page(number);
        const quint32 head = number == 1 ? kHeaderSize : 0;
        const PageType type = typeOf(byteAt(d, head));
        // A bad page clears complete but the walk goes on with the pages still queued, so the
        // readable rest of the tree is still reported.
        if (d.isEmpty() || !type.valid || (tableTree >= 0 && int(type.table) != tableTree) ||
            depth > kMaxDepth) {
            tree.complete = false;
            continue;
        }
        tableTree = int(type.table);
        tree.pages.insert(number);
        const quint32 cells = u16(d, head + 3);
        // The cell pointer array follows the page header, which is 8 bytes on a leaf and 12 on an
        // interior page because of the right-most child pointer at offset 8.
        const quint32 pointers = head + (type.leaf ? 8 : 12);
        if (pointers + 2 * cells > usable_) {
            tree.complete = false;
            continue;
        }
        auto follow = [&](quint32 child) {
            if (child < 1 || child > pageCount_ || !queued.insert(child).second)
                tree.complete = false;
            else
                stack.emplace_back(child, depth + 1);
        };
        for (quint32 i = 0; i < cells; ++i) {
            Cell cell;
            if (!cellAt(d, u16(d, pointers + 2 * i), type.table, type.leaf, cell)) {
                tree.complete = false;
                continue;
            }
            if (!type.leaf) follow(cell.child);
            if (cell.hasPayload) {
                // With a callback the callback alone reads the payload; without one only the
                // overflow pages are gathered into tree.pages.
                if (onCell) {
                    if (!onCell(d, cell)) tree.complete = false;
                } else if (!payload(d, cell, nullptr, &tree.pages)) {
                    tree.complete = false;
                }
            }
        }
        // The right-most child is followed after the cells, which are pushed first, so it is the
        // next page popped from the stack.
        if (!type.leaf) follow(u32(d, head + 8));
    }
    return tree;
}

PageReader::Tree PageReader::tree(quint32 root) const {
    return walk(root, nullptr);
}

PageReader::Entries PageReader::index(quint32 root) const {
    Entries result;
    const Kind kind = kindOf(root);
    // Only an index root is accepted, which also keeps record() away from table pages.
    if (kind != Kind::IndexInterior && kind != Kind::IndexLeaf) {
        result.complete = false;
        return result;
    }
    // Any entry whose payload or record cannot be read makes the result incomplete while the other
    // entries are kept.
    result.complete = walk(root, [&](const QByteArray& d, const Cell& cell) {
                          QByteArray bytes;
                          QVariantList values;
                          if (!payload(d, cell, &bytes, nullptr) || !record(bytes, values)) return false;
                          result.entries << values;
                          return true;
                      }).complete;
    return result;
}

std::set<quint32> PageReader::freelist() const {
    std::set<quint32> pages;
    const QByteArray first = page(1);
    // The first trunk page number sits at offset 32 of the header; each trunk holds the next trunk
    // at 0, a leaf count at 4 and the leaf numbers from 8.
    quint32 trunk = u32(first, 32);
    // A trunk already seen ends the loop, so a cyclic freelist stops.
    while (trunk >= 2 && trunk <= pageCount_ && pages.insert(trunk).second) {
        const QByteArray d = page(trunk);
        const quint32 leaves = u32(d, 4);
        // A count of more leaf numbers than fit on a trunk page marks it as damaged; its leaves
        // are skipped.
        if (d.isEmpty() || leaves > usable_ / 4 - 2) break;
        for (quint32 i = 0; i < leaves; ++i)
            if (const quint32 leaf = u32(d, 8 + 4 * i); leaf >= 2 && leaf <= pageCount_) pages.insert(leaf);
        trunk = u32(d, 0);
    }
    return pages;
}

PageReader::Rows PageReader::tableLeaf(quint32 number) const {
    Rows result;
    const QByteArray d = page(number);
    const quint32 head = number == 1 ? kHeaderSize : 0;
    // Anything but a table leaf gives an empty result with no unreadable cells.
    if (d.isEmpty() || byteAt(d, head) != 13) return result;
    const quint32 cells = u16(d, head + 3);
    const quint32 pointers = head + 8;
    if (pointers + 2 * cells > usable_) {
        // When the pointer array itself runs past the page every cell it claims counts as
        // unreadable.
        result.unreadable = int(cells);
        return result;
    }
    for (quint32 i = 0; i < cells; ++i) {
        Cell cell;
        QByteArray bytes;
        Row row;
        if (!cellAt(d, u16(d, pointers + 2 * i), true, true, cell) || !payload(d, cell, &bytes, nullptr) ||
            !record(bytes, row.values)) {
            ++result.unreadable;
            continue;
        }
        row.rowid = cell.rowid;
        result.rows << row;
    }
    return result;
}

} // namespace db
