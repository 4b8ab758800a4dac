#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace db {

class Table;

// Something bound to a data source that wants its notifications (a bound control, a grid model).
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void dataChanged(int field) = 0; // field index, or -1 for a whole-row change
    virtual void stateChanged() = 0;
    // The row is about to be stored: write what was typed but is not in the field yet.
    virtual void updateData() {}
    // The data source is being destroyed: forget it (it must not be called any more).
    virtual void sourceDestroyed() {}
};

// Connects a table cursor to its bound controls and to the data-change and state-change handlers.
// The table sends nothing while its controls are disabled.
class DataSource {
public:
    explicit DataSource(Table* table = nullptr, const QString& name = QString());
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void setTable(Table* table);
    Table* table() const { return table_; }
    const QString& name() const { return name_; }

    std::function<void(int field)> onDataChange;
    std::function<void()> onStateChange;

    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    // Called by the table.
    void notifyDataChange(int field);
    void notifyStateChange();
    void notifyUpdateData();
    void detach() { table_ = nullptr; }

private:
    Table* table_ = nullptr;
    QString name_;
    std::vector<DataLink*> links_;
};

} // namespace db
