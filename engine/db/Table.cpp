/*
 * Implements a navigable cursor over one SQLite table. rebuild reads the visible rowids in the
 * cursor's order into ids_ and keeps up to a cache limit of full rows; navigation moves pos_ over
 * that list while buf_ holds the current record. Visibility combines a master table's current
 * values, an optional SQL filter with named parameters and an optional predicate, and changing
 * these calls shapeChanged and usually refresh. Editing runs through edit or append/insert, then
 * setValueAt, then post or cancel; post writes the row and places it into ids_ without re-reading
 * the others. Attached DataSource objects and detail tables are notified after moves, edits and
 * state changes, and those notifications are held while controls are disabled.
 */
#include "Table.h"

#include "Collation.h"
#include "DataSource.h"
#include "Database.h"
#include "DbError.h"
#include "RangeError.h"
#include "Statement.h"

#include <algorithm>

namespace db {

namespace {

// Number of full rows rebuild keeps in cache_. recordAt lets cache_ grow to twice this before
// emptying it.
constexpr qsizetype kCachedRows = 4096;

QString quoted(const QString& identifier) {
    // Embedded quotes are doubled, so a"b becomes "a""b".
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

// Splits a list such as "Name; ;Id" into ["Name", "Id"], dropping empty and blank entries.
QStringList splitFields(const QString& fields) {
    QStringList out;
    for (const QString& f : fields.split(';', Qt::SkipEmptyParts))
        if (const QString t = f.trimmed(); !t.isEmpty()) out << t;
    return out;
}

// Restores a counter on every exit.
struct CounterGuard {
    // Refers to the guarded counter, so the guard must not outlive it.
    int& n;
    explicit CounterGuard(int& c) : n(c) { ++n; }
    ~CounterGuard() { --n; }
};

} // namespace

Table::Table(Database& db, const QString& tableName, const QString& name)
    : db_(db), tableName_(tableName), name_(name) {
    db_.registerTable(this);
}

Table::~Table() {
    if (master_) clearMaster();
    // The list is copied because each clearMaster erases its table from details_ during the loop.
    for (Table* d : std::vector<Table*>(details_))
        d->clearMaster();
    for (DataSource* ds : sources_)
        ds->detach();
    db_.unregisterTable(this);
}

void Table::setTableName(const QString& tableName) {
    if (isActive()) throw DbError(QStringLiteral("Cannot change the table of an open cursor"));
    tableName_ = tableName;
    // Drops the cached description so the next open reads the new table's columns.
    info_.reset();
    shapeChanged();
}

void Table::setIndexName(const QString& index) {
    // The index's columns are looked up only in requireInfo, at open or below when active. An
    // empty name means the table's primary order.
    indexName_ = index;
    useIndexName_ = true;
    shapeChanged();
    if (isActive()) {
        requireInfo();
        refresh();
    }
}

void Table::setIndexFieldNames(const QString& fields) {
    orderFields_ = splitFields(fields);
    useIndexName_ = false;
    shapeChanged();
    if (isActive()) refresh();
}

void Table::setOrderCollation(const QString& field, const QString& collation) {
    // An empty collation is not validated, because it removes the field's entry. Keys are
    // lower-cased, so field lookups ignore case.
    if (!collation.isEmpty() && !isCollation(collation))
        throw DbError(QStringLiteral("%1: unknown collation '%2'").arg(name_, collation));
    if (collation.isEmpty())
        collations_.remove(field.toLower());
    else
        collations_.insert(field.toLower(), collation);
    shapeChanged();
    if (isActive()) refresh();
}

void Table::setMaster(Table* master, const QString& masterFields, const QString& detailFields) {
    // Clearing first takes this table off any earlier master's detail list, so it is listed once.
    // The lists pair up by position: the i-th master field feeds the i-th detail field.
    clearMaster();
    masterFields_ = splitFields(masterFields);
    detailFields_ = splitFields(detailFields);
    if (masterFields_.size() != detailFields_.size())
        throw DbError(QStringLiteral("%1: master and detail field lists differ in length").arg(name_));
    master_ = master;
    master_->details_.push_back(this);
    shapeChanged();
    if (isActive()) refresh();
}

void Table::clearMaster() {
    if (!master_) return;
    auto& d = master_->details_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
    master_ = nullptr;
    masterFields_.clear();
    detailFields_.clear();
    shapeChanged();
}

void Table::setFilter(Predicate predicate) {
    // Takes effect at the next rebuild, and only while filtered_ is on.
    predicate_ = std::move(predicate);
}

void Table::setFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    shapeChanged();
    if (isActive()) refresh();
}

void Table::setSqlFilter(const QString& condition) {
    // Raw SQL, wrapped in parentheses inside WHERE by visibleWhere. Nothing is refreshed here, so
    // it applies from the next rebuild.
    sqlFilter_ = condition;
    shapeChanged();
}

void Table::setFilterParam(const QString& name, const QVariant& value) {
    // Keys are parameter names without the colon, matching what bindAll and locate look up.
    filterParams_[name] = value;
}

void Table::requireActive() const {
    if (!isActive())
        throw DbError(QStringLiteral("%1: cannot perform this operation on a closed dataset").arg(name_));
}

void Table::requireInfo() {
    info_ = db_.tableInfo(tableName_);
    shapeChanged();
    if (useIndexName_) {
        if (indexName_.isEmpty()) {
            // An empty index name orders by the table's primary order.
            orderFields_ = info_->primaryOrder;
        } else {
            Statement st(db_.handle(),
                         QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
            st.bind(1, indexName_);
            QStringList fields;
            while (st.step())
                fields << st.column(0).toString();
            if (fields.isEmpty())
                throw DbError(
                    QStringLiteral("Index '%1' not found for table '%2'").arg(indexName_, tableName_));
            orderFields_ = fields;
        }
    }
    // Checks every order and detail field up front, so a bad name fails here rather than inside
    // later SQL.
    for (const QString& f : orderFields_ + detailFields_)
        if (info_->fieldIndex(f) < 0)
            throw DbError(QStringLiteral("Field '%1' not found in table '%2'").arg(f, tableName_));
}

void Table::open() {
    if (isActive()) return;
    if (!db_.isOpen()) throw DbError(QStringLiteral("Database '%1' is not open").arg(db_.name()));
    requireInfo();
    buf_ = Record(info_);
    state_ = State::Browse;
    modified_ = false;
    rebuild();
    pos_ = ids_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = ids_.empty();
    readCurrent();
    notifyStateChange();
    notifyDataChange(-1);
    notifyDetails();
}

void Table::close() {
    if (!isActive()) return;
    state_ = State::Inactive;
    modified_ = false;
    locatePlans_.clear(); // their statements go with the connection's
    ids_.clear();
    invalidateCache();
    pos_ = -1;
    eof_ = bof_ = true;
    buf_ = Record(info_);
    appliedMasterValues_.clear();
    notifyStateChange();
    notifyDetails();
}

void Table::refresh() {
    requireActive();
    checkBrowseMode();
    // The current row is kept by rowid, with 0 meaning none. For example, if row 5 is filtered out
    // and 3 rows remain, the clamp puts the cursor on position 2.
    const qint64 keep = pos_ >= 0 ? buf_.rowId() : 0;
    const int oldPos = pos_;
    rebuild();
    int p = keep ? positionOf(keep) : -1;
    if (p < 0) p = ids_.empty() ? -1 : std::clamp(oldPos, 0, int(ids_.size()) - 1);
    pos_ = p;
    bof_ = pos_ <= 0;
    eof_ = ids_.empty();
    readCurrent();
    notifyDataChange(-1);
    notifyDetails();
}

QVariantList Table::currentMasterValues() const {
    QVariantList v;
    // The master counts only while active and on a row or inserting. Otherwise every value is
    // null, and rebuild lists no rows.
    const bool usable =
        master_ && master_->isActive() && (master_->pos_ >= 0 || master_->state_ == State::Insert);
    for (const QString& f : masterFields_)
        v << (usable ? master_->buf_.value(f) : QVariant());
    return v;
}

Table::Where Table::visibleWhere() const {
    QStringList conds;
    Where w;
    if (master_) {
        const QVariantList mv = currentMasterValues();
        for (int i = 0; i < detailFields_.size(); ++i) {
            // Parameters are named _m0, _m1, and so on; a detail field OrderId gives "OrderId" =
            // :_m0. Values take the detail field's storage form.
            const QString p = QStringLiteral("_m%1").arg(i);
            const int fi = info_->fieldIndex(detailFields_[i]);
            conds << quoted(detailFields_[i]) + " = :" + p;
            w.params[p] = toStorage(info_->fields[fi].type, mv.value(i));
        }
    }
    if (filtered_ && !sqlFilter_.isEmpty()) {
        conds << "(" + sqlFilter_ + ")";
        // Filter parameters are merged after the master values, so one named _m0 replaces the
        // master value.
        for (auto it = filterParams_.cbegin(); it != filterParams_.cend(); ++it)
            w.params[it.key()] = it.value();
    }
    if (!conds.isEmpty()) w.sql = " WHERE " + conds.join(" AND ");
    return w;
}

QString Table::orderClause() const {
    QStringList parts;
    for (const QString& f : orderFields_) {
        const QString collation = collations_.value(f.toLower());
        parts << (collation.isEmpty() ? quoted(f) : quoted(f) + QStringLiteral(" COLLATE ") + collation);
    }
    // rowid is the last key, so rows with equal order values still have a fixed order, which
    // placeRow's binary search repeats.
    parts << QStringLiteral("rowid");
    return " ORDER BY " + parts.join(", ");
}

QString Table::columnList() const {
    // Compares description pointers, so a new description rebuilds the list.
    if (columnsInfo_ != info_) { // built once per table description: every search and read asks for it
        QStringList cols;
        for (const FieldDef& f : info_->fields)
            cols << quoted(f.name);
        columns_ = cols.join(", ");
        columnsInfo_ = info_;
    }
    return columns_;
}

void Table::bindAll(Statement& st, const QVariantMap& params) const {
    // Each named parameter is bound from the map, and a missing name binds NULL. Nameless "?"
    // parameters are skipped.
    for (int i = 1; i <= st.parameterCount(); ++i) {
        const QString n = st.parameterName(i);
        if (!n.isEmpty()) st.bind(i, params.value(n));
    }
}

void Table::rebuild() {
    ids_.clear();
    invalidateCache();
    // Recorded so masterChanged can tell whether the master row's key values really changed.
    if (master_) appliedMasterValues_ = currentMasterValues();
    if (master_ && !(master_->isActive() && (master_->pos_ >= 0 || master_->state_ == State::Insert))) return;
    const Where w = visibleWhere();
    const bool withPredicate = filtered_ && predicate_;
    Statement& st =
        db_.cached("SELECT rowid, " + columnList() + " FROM " + quoted(tableName_) + w.sql + orderClause());
    bindAll(st, w.params);
    // Small result sets are kept whole, so that walking them reads no row twice.
    Record row(info_);
    // Column 0 is rowid, so field i is column i + 1. Rows are decoded only when the predicate
    // needs them or the cache has room; past 4096 cached rows without a predicate, only the rowid
    // is kept.
    while (st.step()) {
        const qint64 id = st.columnInt64(0);
        const bool keep = cache_.size() < kCachedRows;
        if (withPredicate || keep) {
            for (int i = 0; i < row.count(); ++i)
                row.setAt(i, st.column(i + 1));
            row.setRowId(id);
            // Rows the predicate rejects enter neither ids_ nor the cache.
            if (withPredicate && !predicate_(row)) continue;
            if (keep) cache_.insert(id, row);
        }
        ids_.push_back(id);
    }
    // Reset so the statement handed out by db_.cached can be run again.
    st.reset();
}

void Table::invalidateCache() const {
    posValid_ = false;
    posOf_.clear();
    cache_.clear();
}

int Table::positionOf(qint64 rowId) const {
    // Below 64 rows the position comes from a linear scan. Otherwise it comes from a
    // rowid-to-position hash, built once per list and reused until invalidateCache or an edit
    // clears it.
    if (ids_.size() < 64) {
        const auto it = std::find(ids_.begin(), ids_.end(), rowId);
        return it == ids_.end() ? -1 : int(it - ids_.begin());
    }
    if (!posValid_) {
        posOf_.clear();
        posOf_.reserve(qsizetype(ids_.size()));
        for (size_t i = 0; i < ids_.size(); ++i)
            posOf_.insert(ids_[i], int(i));
        posValid_ = true;
    }
    return posOf_.value(rowId, -1);
}

bool Table::fetch(qint64 rowId, Record& into) const {
    Statement& st =
        db_.cached("SELECT " + columnList() + " FROM " + quoted(tableName_) + " WHERE rowid = ?1");
    st.bind(1, rowId);
    const bool found = st.step();
    if (found)
        for (int i = 0; i < into.count(); ++i)
            into.setAt(i, st.column(i));
    else
        into.clear();
    into.setRowId(found ? rowId : 0);
    st.reset();
    return found;
}

void Table::readCurrent() {
    if (pos_ < 0 || pos_ >= int(ids_.size())) {
        buf_.clear();
        return;
    }
    const qint64 id = ids_[size_t(pos_)];
    // A cache hit copies the values into buf_ rather than replacing buf_.
    if (auto it = cache_.constFind(id); it != cache_.constEnd()) {
        buf_.values() = it->values();
        buf_.setRowId(id);
    } else {
        fetch(id, buf_);
    }
}

Record Table::recordAt(int position) const {
    requireActive();
    Record r(info_);
    if (position < 0 || position >= int(ids_.size())) return r;
    const qint64 id = ids_[size_t(position)];
    if (auto it = cache_.constFind(id); it != cache_.constEnd()) return *it;
    fetch(id, r);
    // Past twice kCachedRows the cache is emptied whole before this row is added.
    if (cache_.size() > 2 * kCachedRows) cache_.clear();
    cache_.insert(id, r);
    return r;
}

// --- navigation -----------------------------------------------------------------------------------------

void Table::afterMove(bool read) {
    // locate passes false because it has already filled buf_ from its own query.
    if (read) readCurrent();
    notifyDataChange(-1);
    notifyDetails();
    if (afterScroll) afterScroll(*this);
}

void Table::first() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    pos_ = ids_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = ids_.empty();
    afterMove();
}

void Table::last() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    pos_ = int(ids_.size()) - 1;
    // The cursor stands on the last row with eof set. bof is set only when the list is empty.
    eof_ = true;
    bof_ = ids_.empty();
    afterMove();
}

void Table::next() {
    requireActive();
    checkBrowseMode();
    // At eof this does nothing. Stepping past the last row sets eof and calls afterScroll without
    // a read, so buf_ keeps the last row.
    if (eof_) return;
    if (beforeScroll) beforeScroll(*this);
    bof_ = false;
    if (pos_ + 1 < int(ids_.size())) {
        ++pos_;
        afterMove();
    } else {
        eof_ = true;
        if (afterScroll) afterScroll(*this);
    }
}

void Table::prior() {
    requireActive();
    checkBrowseMode();
    // The mirror of next: stepping before the first row only sets bof and calls afterScroll.
    if (bof_) return;
    if (beforeScroll) beforeScroll(*this);
    eof_ = false;
    if (pos_ > 0) {
        --pos_;
        afterMove();
    } else {
        bof_ = true;
        if (afterScroll) afterScroll(*this);
    }
}

void Table::moveTo(int position) {
    requireActive();
    checkBrowseMode();
    if (ids_.empty()) return;
    // For example, moveTo(100) on 10 rows goes to 9. A move to the current position fires no
    // events.
    position = std::clamp(position, 0, int(ids_.size()) - 1);
    if (position == pos_) return;
    if (beforeScroll) beforeScroll(*this);
    pos_ = position;
    bof_ = eof_ = false;
    afterMove();
}

Table::LocatePlan& Table::locatePlan(const QString& fields, const QVector<int>& fieldIndex, quint64 nulls) {
    // A plan is reused when shape, null mask and field text all match. Each null pattern needs its
    // own SQL because NULL never matches "=".
    for (LocatePlan& plan : locatePlans_)
        if (plan.shape == shape_ && plan.nulls == nulls && plan.fields == fields) return plan;
    // the search's SQL: the visible rows' condition, then each field equal to its value or NULL
    Where w = visibleWhere();
    QStringList conds;
    for (int i = 0; i < fieldIndex.size(); ++i) {
        const QString name = quoted(info_->fields[fieldIndex[i]].name);
        // Bit i of nulls chooses IS NULL for field i, otherwise parameter _l<i>. With two fields
        // and nulls = 2, this gives "A" = :_l0 AND "B" IS NULL.
        conds << (nulls & (quint64(1) << i) ? name + " IS NULL"
                                            : name + " = :" + QStringLiteral("_l%1").arg(i));
    }
    const QString sql = "SELECT rowid, " + columnList() + " FROM " + quoted(tableName_) +
                        (w.sql.isEmpty() ? " WHERE " : w.sql + " AND ") + conds.join(" AND ") + orderClause();
    LocatePlan plan;
    plan.fields = fields;
    plan.nulls = nulls;
    plan.shape = shape_;
    plan.fieldIndex = fieldIndex;
    plan.statement = &db_.cached(sql);
    // where each parameter's value comes from: as bindAll would take it from the merged names
    for (int i = 1; i <= plan.statement->parameterCount(); ++i) {
        const QString n = plan.statement->parameterName(i);
        LocatePlan::Param param;
        bool number = false;
        const int k = n.mid(2).toInt(&number);
        if (n.startsWith(QLatin1String("_l")) && number && k >= 0 && k < fieldIndex.size()) {
            param.source = k;
        } else if (n.startsWith(QLatin1String("_m")) && number && k >= 0 && k < detailFields_.size() &&
                   !filterParams_.contains(n)) {
            param.source = -1 - k;
            param.field = info_->fieldIndex(detailFields_[k]);
        } else {
            param.source = LocatePlan::kFilterParam;
            param.filterName = n;
        }
        plan.params.push_back(param);
    }
    locatePlans_.push_back(std::move(plan));
    return locatePlans_.back();
}

bool Table::locate(const QString& fields, const QVariantList& values) {
    requireActive();
    checkBrowseMode();
    // the fields of a list searched before are known; others are read from the list (and checked below)
    QVector<int> fieldIndex;
    bool known = false;
    // A plan with the same shape and field text supplies field indexes without parsing the list
    // again.
    for (const LocatePlan& plan : locatePlans_)
        if (plan.shape == shape_ && plan.fields == fields) {
            fieldIndex = plan.fieldIndex;
            known = true;
            break;
        }
    QStringList names;
    if (!known) names = splitFields(fields);
    const qsizetype count = known ? fieldIndex.size() : names.size();
    if (count == 0 || count != values.size())
        throw DbError(QStringLiteral("%1: locate needs one value per field").arg(name_));
    // The limit comes from the null mask, which has one bit per field in a quint64.
    if (count > 64) throw DbError(QStringLiteral("%1: locate takes at most 64 fields").arg(name_));
    // The shape is captured before beforeScroll so that changes made by the handler are noticed.
    const quint64 shape = shape_;
    if (beforeScroll) beforeScroll(*this);
    if (ids_.empty()) return false;
    if (!known || shape_ != shape) { // the handler may have changed the cursor
        if (names.isEmpty()) names = splitFields(fields);
        fieldIndex.clear();
        for (const QString& n : names) {
            const int fi = info_->fieldIndex(n);
            if (fi < 0)
                throw DbError(QStringLiteral("Field '%1' not found in table '%2'").arg(n, tableName_));
            fieldIndex << fi;
        }
    }
    QVariantList stored;
    stored.reserve(count);
    quint64 nulls = 0;
    for (int i = 0; i < count; ++i) {
        // Values take their field's storage form first, so a value that converts to null selects
        // IS NULL.
        stored << toStorage(info_->fields[fieldIndex[i]].type, values[i]);
        if (stored.back().isNull()) nulls |= quint64(1) << i;
    }
    const LocatePlan& plan = locatePlan(fields, fieldIndex, nulls);
    Statement& st = *plan.statement;
    st.reset();
    // Master values are read after beforeScroll, so they reflect the master's current row.
    const QVariantList master = master_ ? currentMasterValues() : QVariantList();
    for (size_t i = 0; i < plan.params.size(); ++i) {
        const LocatePlan::Param& p = plan.params[i];
        if (p.source >= 0)
            st.bind(int(i) + 1, stored[p.source]);
        else if (p.source == LocatePlan::kFilterParam)
            st.bind(int(i) + 1, filterParams_.value(p.filterName));
        else
            st.bind(int(i) + 1, toStorage(info_->fields[p.field].type, master.value(-1 - p.source)));
    }
    int found = -1;
    // The query can return rows missing from ids_, such as rows the predicate rejected, so
    // stepping goes on until a listed row is found. The first one in cursor order wins.
    while (found < 0 && st.step())
        found = positionOf(st.columnInt64(0));
    if (found >= 0) { // the row is read with the search itself
        for (int i = 0; i < buf_.count(); ++i)
            buf_.setAt(i, st.column(i + 1));
        buf_.setRowId(st.columnInt64(0));
    }
    st.reset();
    if (found < 0) return false;
    pos_ = found;
    bof_ = eof_ = false;
    afterMove(false);
    return true;
}

// --- editing --------------------------------------------------------------------------------------------

void Table::setState(State s) {
    // Listeners hear only real state changes.
    if (state_ == s) return;
    state_ = s;
    notifyStateChange();
}

void Table::checkBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert) {
        // Sources first push pending input, and one may post or cancel, hence the re-check. A
        // modified buffer is then posted and an unmodified one cancelled, so moving away while
        // editing saves the changes.
        for (DataSource* ds : std::vector<DataSource*>(sources_))
            ds->notifyUpdateData();
        if (state_ != State::Edit && state_ != State::Insert) return;
        if (modified_)
            post();
        else
            cancel();
    }
}

void Table::beginInsert(bool appending) {
    requireActive();
    checkBrowseMode();
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    appending_ = appending;
    // The end when appending or when there is no current row, otherwise the current position. post
    // falls back to it when the new row is not visible.
    insertPos_ = appending || pos_ < 0 ? int(ids_.size()) : pos_;
    buf_.clear();
    // Detail fields are pre-filled from the master row, so the new record belongs to it.
    if (master_) {
        const QVariantList mv = currentMasterValues();
        for (int i = 0; i < detailFields_.size(); ++i) {
            const int fi = info_->fieldIndex(detailFields_[i]);
            buf_.setAt(fi, toStorage(info_->fields[fi].type, mv.value(i)));
        }
    }
    setState(State::Insert);
    try {
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        // If onNewRecord throws, the cursor returns to Browse with the current row reloaded before
        // rethrowing.
        setState(State::Browse);
        readCurrent();
        throw;
    }
    // Cleared after onNewRecord, so defaults set there alone make checkBrowseMode cancel rather
    // than post.
    modified_ = false;
    notifyDataChange(-1);
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

void Table::append() {
    beginInsert(true);
}
void Table::insert() {
    beginInsert(false);
}

void Table::edit() {
    requireActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    // Editing an empty list starts an insert instead.
    if (ids_.empty()) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    // The row is re-read by rowid, so editing starts from the stored values.
    if (!fetch(buf_.rowId(), buf_))
        throw DbError(QStringLiteral("%1: the record was deleted by another user").arg(name_));
    modified_ = false;
    setState(State::Edit);
    if (afterEdit) afterEdit(*this);
}

void Table::writeRow() {
    const QVector<FieldDef>& fields = info_->fields;
    if (state_ == State::Insert) {
        QStringList cols, marks;
        for (int i = 0; i < fields.size(); ++i) {
            cols << quoted(fields[i].name);
            marks << QStringLiteral("?%1").arg(i + 1);
        }
        // Every field is bound as ?1..?n in field order.
        Statement& st = db_.cached("INSERT INTO " + quoted(tableName_) + " (" + cols.join(", ") +
                                   ") VALUES (" + marks.join(", ") + ")");
        for (int i = 0; i < fields.size(); ++i)
            st.bind(i + 1, buf_.at(i));
        st.exec();
        buf_.setRowId(db_.lastInsertRowId());
    } else {
        QStringList sets;
        for (int i = 0; i < fields.size(); ++i)
            sets << quoted(fields[i].name) + QStringLiteral(" = ?%1").arg(i + 1);
        Statement& st = db_.cached("UPDATE " + quoted(tableName_) + " SET " + sets.join(", ") +
                                   QStringLiteral(" WHERE rowid = ?%1").arg(fields.size() + 1));
        for (int i = 0; i < fields.size(); ++i)
            st.bind(i + 1, buf_.at(i));
        st.bind(int(fields.size()) + 1, buf_.rowId());
        st.exec();
    }
}

void Table::post() {
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    for (DataSource* ds : std::vector<DataSource*>(sources_))
        ds->notifyUpdateData(); // pending input first
    if (state_ != State::Edit && state_ != State::Insert) return;
    if (beforePost) beforePost(*this);
    writeRow(); // throws with the buffer and state untouched
    const qint64 id = buf_.rowId();
    // The fallback position is insertPos_ for a new row and the current position for an edit.
    const int oldPos = state_ == State::Insert ? insertPos_ : pos_;
    modified_ = false;
    fetch(id, buf_); // as stored: converted values, assigned identifiers
    int p = placeRow(id);
    // A row that is no longer visible leaves the cursor at the fallback position, clamped to the
    // list.
    if (p < 0) p = ids_.empty() ? -1 : std::clamp(oldPos, 0, int(ids_.size()) - 1);
    pos_ = p;
    eof_ = bof_ = false;
    readCurrent();
    setState(State::Browse);
    notifyDataChange(-1);
    notifyDetails();
    if (afterPost) afterPost(*this);
}

namespace {

// SQLite's order of values: NULL, numbers, text (by code point), blobs.
int compareStored(const QVariant& a, const QVariant& b) {
    // NULL ranks 0, numbers 1, text 2 and blobs 3, so values of different kinds compare by rank
    // alone.
    auto rank = [](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return 0;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return 1;
        case QMetaType::QByteArray:
            return 3;
        default:
            return 2;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        // An integer against a double compares as doubles.
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        } else {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
    case 2:
        return a.toString().compare(b.toString(), Qt::CaseSensitive) < 0 ? -1
               : a.toString() == b.toString()                            ? 0
                                                                         : 1;
    case 3:
        // Blobs compare byte by byte, as QByteArray does.
        return a.toByteArray() < b.toByteArray() ? -1 : a.toByteArray() == b.toByteArray() ? 0 : 1;
    default:
        return 0;
    }
}

} // namespace

bool Table::rowVisible(qint64 id) const {
    // Without a usable master no row is visible, as in rebuild.
    if (master_ && !(master_->isActive() && (master_->pos_ >= 0 || master_->state_ == State::Insert)))
        return false;
    Where w = visibleWhere();
    w.params[QStringLiteral("_id")] = id;
    Statement& st = db_.cached("SELECT 1 FROM " + quoted(tableName_) + " WHERE rowid = :_id" +
                               (w.sql.isEmpty() ? QString() : " AND " + w.sql.mid(7)));
    bindAll(st, w.params);
    const bool found = st.step();
    st.reset();
    // The predicate is tested on buf_, which holds the row just written.
    return found && !(filtered_ && predicate_ && !predicate_(buf_));
}

// Puts the just-written row (in buf_) where the cursor's order wants it, without reading the other rows
// again: a binary search by the order fields, then storage order. -1 when the row is not visible.
int Table::placeRow(qint64 id) {
    // A row already listed leaves its place (the positions after it move, so the position index goes).
    qsizetype old = -1;
    // Uses the hash when it is built and the list has 64 or more rows, otherwise a linear scan.
    if (posValid_ && ids_.size() >= 64)
        old = posOf_.value(id, -1);
    else if (const auto it = std::find(ids_.begin(), ids_.end(), id); it != ids_.end())
        old = it - ids_.begin();
    if (old >= 0) {
        ids_.erase(ids_.begin() + old);
        posValid_ = false;
        posOf_.clear();
    }
    // The cached copy holds the old values, so it is dropped.
    cache_.remove(id);
    if (!rowVisible(id)) return -1;
    QVector<std::pair<int, QString>> keys; // field index, collation
    for (const QString& f : orderFields_)
        keys.push_back({info_->fieldIndex(f), collations_.value(f.toLower())});
    // A collation applies only when both values are text; otherwise values compare in
    // compareStored's order.
    auto compare = [](const QVariant& a, const QVariant& b, const QString& collation) {
        const bool texts = a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString;
        return collation.isEmpty() || !texts ? compareStored(a, b)
                                             : compareText(collation, a.toString(), b.toString());
    };
    // Compares order fields, then rowid, in the same order as orderClause.
    auto less = [&](const Record& r) { // r before the written row?
        for (const auto& [k, collation] : keys)
            if (const int c = compare(r.at(k), buf_.at(k), collation); c != 0) return c < 0;
        return r.rowId() < id;
    };
    // A lower-bound search over ids_. Each probe goes through recordAt, so a million rows cost
    // about 20 reads.
    int lo = 0, hi = int(ids_.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (less(recordAt(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    ids_.insert(ids_.begin() + lo, id);
    // A row placed last (an appended row in storage order) keeps the position index of the rest valid.
    if (posValid_ && lo == int(ids_.size()) - 1) {
        posOf_.insert(id, lo);
    } else {
        posValid_ = false;
        posOf_.clear();
    }
    // Cached so that the next read of this row needs no fetch.
    cache_.insert(id, buf_);
    return lo;
}

void Table::cancel() {
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    if (beforeCancel) beforeCancel(*this);
    // Cancelling an appended row puts the cursor on the last row. Otherwise the position stays and
    // buf_ is reloaded.
    if (state_ == State::Insert && appending_ && !ids_.empty()) pos_ = int(ids_.size()) - 1;
    modified_ = false;
    readCurrent();
    setState(State::Browse);
    notifyDataChange(-1);
    notifyDetails();
    if (afterCancel) afterCancel(*this);
}

void Table::remove() {
    requireActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (ids_.empty() || pos_ < 0)
        throw DbError(QStringLiteral("%1: cannot delete from an empty dataset").arg(name_));
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    Statement& st = db_.cached("DELETE FROM " + quoted(tableName_) + " WHERE rowid = ?1");
    const qint64 id = ids_[size_t(pos_)];
    st.bind(1, id);
    st.exec();
    ids_.erase(ids_.begin() + pos_);
    cache_.remove(id);
    posValid_ = false;
    posOf_.clear();
    // The same index now shows the following row. Deleting the last row moves back one, and an
    // empty list gives -1.
    if (pos_ >= int(ids_.size())) pos_ = int(ids_.size()) - 1;
    eof_ = ids_.empty();
    bof_ = pos_ <= 0;
    modified_ = false;
    readCurrent();
    setState(State::Browse);
    notifyDataChange(-1);
    notifyDetails();
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

void Table::appendRecord(const QVariantList& values) {
    requireActive();
    // Values fill fields from index 0. Fields past the list keep the values set by insertion, such
    // as master key fields or onNewRecord defaults.
    if (values.size() > fieldCount())
        throw DbError(QStringLiteral("%1: too many values for a record").arg(name_));
    // Field-level notifications are muted while filling, and the guard restores the counter even
    // when an exception is thrown.
    CounterGuard quiet(fieldEventsSuppressed_);
    append();
    try {
        for (int i = 0; i < values.size(); ++i)
            setValueAt(i, values[i]);
        post();
    } catch (...) {
        // A failure cancels the insert, so the table does not stay in Insert.
        if (state_ == State::Insert) cancel();
        throw;
    }
}

int Table::fieldCount() const {
    return info_ ? int(info_->fields.size()) : 0;
}
int Table::fieldIndex(const QString& field) const {
    return info_ ? info_->fieldIndex(field) : -1;
}
QString Table::fieldName(int i) const {
    return info_ && i >= 0 && i < fieldCount() ? info_->fields[i].name : QString();
}
FieldType Table::fieldType(int i) const {
    return info_->fields[i].type;
}

void Table::setValue(const QString& field, const QVariant& value) {
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(
            QStringLiteral("Field '%1' not found in %2").arg(field, name_.isEmpty() ? tableName_ : name_));
    setValueAt(i, value);
}

void Table::setFieldLimits(const QString& field, qint64 minimum, qint64 maximum) {
    // Keys are lower-cased and both bounds are inclusive.
    limits_.insert(field.toLower(), {minimum, maximum});
}

void Table::setValueAt(int i, const QVariant& value) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError(QStringLiteral("%1: dataset not in edit or insert mode")
                          .arg(name_.isEmpty() ? tableName_ : name_));
    const QVariant stored = toStorage(info_->fields[i].type, value);
    // Null values skip the check. With limits 1..10, a value of 11 throws RangeError and the
    // buffer keeps its old value.
    if (!limits_.isEmpty() && !stored.isNull()) {
        const auto it = limits_.constFind(info_->fields[i].name.toLower());
        if (it != limits_.cend()) {
            const double v = stored.toDouble();
            if (v < double(it->first) || v > double(it->second))
                throw RangeError(info_->fields[i].name, Record::toText(stored), it->first, it->second);
        }
    }
    buf_.setAt(i, stored);
    modified_ = true;
    notifyDataChange(i);
    // Details keyed on this field are re-filtered at once. The list is copied because details may
    // change it.
    for (Table* d : std::vector<Table*>(details_))
        if (d->master_ == this && d->masterFields_.contains(fieldName(i), Qt::CaseInsensitive))
            d->masterChanged();
}

// --- notifications --------------------------------------------------------------------------------------

void Table::disableControls() {
    ++disableCount_;
}

void Table::enableControls() {
    if (disableCount_ == 0) return;
    // Only the outermost enableControls releases held notifications: state first, then data.
    if (--disableCount_ > 0) return;
    const bool data = heldData_, st = heldState_;
    heldData_ = heldState_ = false;
    if (st) notifyStateChange();
    if (data) notifyDataChange(-1);
}

void Table::addDataSource(DataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void Table::removeDataSource(DataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

void Table::notifyDataChange(int field) {
    // While muted, field-level notifications are dropped rather than held. Whole-record ones (-1)
    // still go through.
    if (field >= 0 && fieldEventsSuppressed_ > 0) return;
    if (disableCount_ > 0) {
        heldData_ = true;
        return;
    }
    for (DataSource* ds : std::vector<DataSource*>(sources_))
        ds->notifyDataChange(field);
}

void Table::notifyStateChange() {
    if (disableCount_ > 0) {
        heldState_ = true;
        return;
    }
    for (DataSource* ds : std::vector<DataSource*>(sources_))
        ds->notifyStateChange();
}

void Table::notifyDetails(int) {
    for (Table* d : std::vector<Table*>(details_))
        d->masterChanged();
}

void Table::masterChanged() {
    if (!isActive()) return;
    const QVariantList mv = currentMasterValues();
    // Nothing happens when the master key values are unchanged, so moving between master rows with
    // the same key does not rebuild the detail.
    if (mv == appliedMasterValues_) return;
    // Pending edits are posted or cancelled before the list is replaced.
    checkBrowseMode();
    rebuild();
    pos_ = ids_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = ids_.empty();
    afterMove();
}

} // namespace db
