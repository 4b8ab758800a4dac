#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include "engine/db/Database.h"
#include "engine/db/Maintenance.h"

class TlfcButton;
class TlfcFormPanel;
class TlfcLabel;
class TlfcMemo;
class TlfcPanel;
class TlfcProgressBar;
class QLabel;
class QPlainTextEdit;

// The maintenance tool's one window: repairs or optimises every table of the trip register's data
// folder and writes a line a table into its log.
class T_karbantarto : public QWidget {
    Q_OBJECT
public:
    struct Tabla {
        const char* nev;
        const char* index; // optimisation order; empty is the primary index
    };
    static const QList<Tabla>& Tablak();
    static QString NaploSor(const QString& tabla, const QString& allapot);
    // The line under a table whose rebuild could not save every row (empty when nothing was lost).
    static QString VesztesegSor(const db::Maintenance::Report& jelentes);

    explicit T_karbantarto(QWidget* parent = nullptr);
    ~T_karbantarto() override;

    void PrepareMaintenanceDatabase();
    void RepairAll();
    void OptimizeAll();
    bool Working() const;

    db::Database& Adat() { return adat; }
    TlfcButton* Javitas() const { return javitas; }
    TlfcButton* Optimalizalas() const { return optimalizalas; }
    TlfcMemo* Naplo() const { return naplo; }
    TlfcProgressBar* Allapot() const { return allapot; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void run(bool repair);
    void append(const QString& line);
    void replaceLast(const QString& line);
    void tablaProgress(int percent);

    db::Database adat{QStringLiteral("adat")};
    TlfcFormPanel* ablak;
    TlfcButton* javitas;
    TlfcButton* optimalizalas;
    TlfcLabel* naplo_;
    TlfcMemo* naplo;
    TlfcProgressBar* allapot;
};
