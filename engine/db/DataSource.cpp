/*
 * Relays a table cursor's notifications to its bound DataLinks and optional handlers, and keeps
 * the table's list of sources in step with setTable. Each notify walks a copy of the link list, so
 * links added or removed during a notification do not upset the loop.
 */
#include "DataSource.h"

#include "Table.h"

#include <algorithm>

namespace db {

DataSource::DataSource(Table* table, const QString& name) : name_(name) { setTable(table); }

DataSource::~DataSource() {
    if (table_) table_->removeDataSource(this);
    // Controls may outlive the source they are bound to; they let go of it here.
    for (DataLink* l : std::vector<DataLink*>(links_)) l->sourceDestroyed();
}

void DataSource::setTable(Table* table) {
    // Setting the same table again does nothing, so the table never registers this source twice.
    if (table_ == table) return;
    if (table_) table_->removeDataSource(this);
    table_ = table;
    if (table_) table_->addDataSource(this);
}

void DataSource::addLink(DataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

void DataSource::notifyDataChange(int field) {
    for (DataLink* l : std::vector<DataLink*>(links_)) l->dataChanged(field);
    if (onDataChange) onDataChange(field);
}

void DataSource::notifyUpdateData() {
    for (DataLink* l : std::vector<DataLink*>(links_)) l->updateData();
}

void DataSource::notifyStateChange() {
    for (DataLink* l : std::vector<DataLink*>(links_)) l->stateChanged();
    if (onStateChange) onStateChange();
}

} // namespace db
