#pragma once
#include <QDialog>

class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;
class TlfcwwDBGrid;
namespace db {
class DataSource;
class Table;
} // namespace db

// A small modal list that switches the current row of a master cursor: choosing is moving, so the row
// moved to stays current however the list is closed. The company chooser and the vehicle chooser are
// this list with their own tags and columns.
class T_valaszto_lista : public QDialog {
    Q_OBJECT
public:
    T_valaszto_lista(db::Table& table, db::DataSource* source, const QString& name, int frameTag, int buttonTag,
                     const QStringList& columns, QWidget* parent);

    TlfcwwDBGrid* Lista() const { return lista; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void ablak_megjelenese();

    db::Table& table_;
    TlfcFormPanel* ablak;
    TlfcwwDBGrid* lista;
    TlfcButton* vissza;
};

// The company chooser: the companies by name, with their tax numbers.
class T_ceglista : public T_valaszto_lista {
    Q_OBJECT
public:
    T_ceglista(T_adatmodul& dm, QWidget* parent);
};
