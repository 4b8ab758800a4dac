/*
 * Tests TlfcwwDBGridModel on its own, attaching a view only where row reads are counted. It checks
 * QAbstractItemModelTester conformance while the ceg cursor goes through append, insert, post,
 * cancel, delete, refresh, filtering and reopening. It also covers the insert and remove signals
 * for a new row, one-cell dataChanged on a field change, how cells show each field type, editing
 * through setData, titles from a language file, and reading only visible rows of ten thousand.
 * TesterLog gathers the tester's warnings through a Qt message handler, and RowCounter, a proxy
 * between model and view, records which rows were read.
 */
#include "DataControlsFixture.h"
#include "controls/TlfcwwDBGridModel.h"
#include "services/nyelv_rutinok.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QIdentityProxyModel>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>

namespace {

// Collects what QAbstractItemModelTester reports.
class TesterLog {
public:
    // The failure list is cleared so each log starts empty. The handler keeps only non-debug
    // messages whose category starts with qt.modeltest and drops all other messages while
    // installed.
    TesterLog() {
        failures().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (type != QtDebugMsg && context.category &&
                    QByteArray(context.category).startsWith("qt.modeltest"))
                    failures() << text;
            });
    }
    // The handler that was in place before is restored when the log goes out of scope.
    ~TesterLog() { qInstallMessageHandler(previous_); }
    // A function-local static lets the captureless lambda, which must convert to a plain
    // QtMessageHandler, reach the list.
    static QStringList& failures() {
        static QStringList list;
        return list;
    }

private:
    QtMessageHandler previous_;
};

// Remembers which rows a view asked for.
class RowCounter : public QIdentityProxyModel {
public:
    // data is const in QAbstractItemModel, so the set is mutable. Every row read for any role is
    // recorded.
    QVariant data(const QModelIndex& index, int role) const override {
        rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
    mutable QSet<int> rows;
};

// Each spec is field, width, optional title and optional flag separated by tabs. The flag T makes
// c_uzemanyag read-only, and the order puts c_nev in column 1 and c_irsz in column 2.
const QStringList kColumns{
    "c_adoszam\t13\tAdószám\tF", "c_nev\t30\tNév\tF", "c_irsz\t4", "c_norma\t5", "c_tol\t10", "c_aktiv\t3",
    "c_uzemanyag\t12\t\tT"};

class GridModelTest : public DataControlsFixture {
protected:
    void SetUp() override {
        DataControlsFixture::SetUp();
        model.SetColumns(kColumns);
        model.SetDataSource(&cegSource);
    }
    QString cell(int row, const char* field) const {
        return model.data(model.index(row, model.ColumnOfField(field))).toString();
    }
    TlfcwwDBGridModel model;
};

TEST_F(GridModelTest, PassesTheModelTesterThroughEveryCursorOperation) {
    TesterLog log;
    // Warning mode makes the tester report problems as qWarning messages instead of aborting, so
    // TesterLog can collect them.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ceg.moveTo(2);
    ceg.append();
    ceg.setValue("c_adoszam", "55555555-5-55");
    ceg.post();
    ceg.insert();
    ceg.cancel();
    ceg.moveTo(1);
    ceg.insert();
    ceg.setValue("c_adoszam", "00000000-0-00");
    ceg.post();
    ceg.edit();
    ceg.setValue("c_nev", "Nulla");
    ceg.cancel();
    ceg.remove();
    ceg.refresh();
    ceg.setSqlFilter("c_aktiv = 1");
    ceg.setFiltered(true);
    ceg.append();
    model.setData(model.index(model.CurrentRow(), 0), "66666666-6-66");
    ceg.moveTo(0); // stores the new row
    ceg.close();
    ceg.open();
    // After close and open the model's rows must match the reopened dataset's records.
    EXPECT_EQ(model.rowCount(), ceg.recordCount());
    EXPECT_TRUE(TesterLog::failures().isEmpty()) << TesterLog::failures().join('\n').toStdString();
}

TEST_F(GridModelTest, ARowBeingInsertedAppearsAtItsPositionAndLeavesOrStays) {
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    ceg.moveTo(1);
    ceg.insert(); // before the current row
    ASSERT_EQ(inserted.count(), 1);
    // The second argument of rowsInserted is the first new row, so the inserted row takes position
    // 1 and the old row 1 moves to 2.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.CurrentRow(), 1);
    EXPECT_EQ(model.InsertRow(), 1);
    EXPECT_EQ(cell(2, "c_nev"), "Béta Bt."); // the rows after it move down
    ceg.setValue("c_nev", "Új");
    EXPECT_EQ(cell(1, "c_nev"), "Új");
    ceg.cancel();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    // InsertRow returns -1 when no row is being inserted.
    EXPECT_EQ(model.InsertRow(), -1);

    ceg.append();
    EXPECT_EQ(model.CurrentRow(), 4);
    ceg.setValue("c_adoszam", "00000000-0-00");
    // After posting, the new row moves to the position its key takes. Key "00000000-0-00" sorts
    // before "11111111-1-11", so it becomes row 0 and stays current.
    ceg.post(); // stored first in key order
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.CurrentRow(), 0);
    EXPECT_EQ(cell(0, "c_adoszam"), "00000000-0-00");
    EXPECT_EQ(cell(1, "c_adoszam"), "11111111-1-11");
}

TEST_F(GridModelTest, OneChangedFieldRepaintsOneCellAndRereadsNothingElse) {
    ceg.moveTo(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ceg.edit();
    // The spy is cleared after edit() so only the signals caused by setValue are counted.
    changed.clear();
    ceg.setValue("c_nev", "Gamma Nyrt.");
    ASSERT_EQ(changed.count(), 1);
    const auto from = changed[0][0].value<QModelIndex>(), to = changed[0][1].value<QModelIndex>();
    // The single dataChanged covers exactly one cell, row 2 in the c_nev column, and no model
    // reset follows.
    EXPECT_EQ(from, to);
    EXPECT_EQ(from.row(), 2);
    EXPECT_EQ(from.column(), model.ColumnOfField("c_nev"));
    EXPECT_EQ(cell(2, "c_nev"), "Gamma Nyrt."); // the edit buffer, before it is stored
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(GridModelTest, CellsShowEachFieldTypeAndMappedValues) {
    // The display map pairs a shown text with a stored value, "text\tvalue", just as the combo
    // items do.
    model.SetDisplayMap(model.ColumnOfField("c_uzemanyag"), {"gázolaj\t4", "ESZ-98\t2"});
    EXPECT_EQ(cell(0, "c_irsz"), "9021");
    EXPECT_EQ(cell(0, "c_tol"), "2024.03.15");
    EXPECT_EQ(cell(0, "c_uzemanyag"), "ESZ-98");
    EXPECT_EQ(cell(1, "c_uzemanyag"), "gázolaj");
    EXPECT_EQ(cell(2, "c_irsz"), ""); // empty field
    const QModelIndex active = model.index(0, model.ColumnOfField("c_aktiv"));
    // A check box column shows no text and reports its state through CheckStateRole.
    EXPECT_EQ(model.data(active).toString(), "");
    EXPECT_EQ(model.data(active, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, active.column()), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(2, active.column()), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(active) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.data(model.index(0, model.ColumnOfField("c_irsz")), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, model.ColumnOfField("c_tol")), Qt::EditRole).toDate(),
              QDate(2024, 3, 15));
    // the flag "T" makes a column read-only, a read-only model every column
    EXPECT_FALSE(model.flags(model.index(0, model.ColumnOfField("c_uzemanyag"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, model.ColumnOfField("c_nev"))) & Qt::ItemIsEditable);
    model.SetReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, model.ColumnOfField("c_nev"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(active) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.setData(model.index(0, model.ColumnOfField("c_nev")), "x"));
}

TEST_F(GridModelTest, EditingACellEditsTheCursorAndMovesItFirst) {
    ceg.moveTo(0);
    ceg.edit();
    ceg.setValue("c_nev", "Alfa Nyrt.");
    // a cell of another row: the edited row is stored, then the cursor moves and edits that row
    ASSERT_TRUE(model.setData(model.index(3, model.ColumnOfField("c_irsz")), "6725"));
    EXPECT_EQ(ceg.recNo(), 3);
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asInteger("c_irsz"), 6725);
    ceg.post();
    ceg.moveTo(0);
    EXPECT_EQ(ceg.asString("c_nev"), "Alfa Nyrt.");
    // a check box cell and an invalid number, whose error is shown and leaves the field alone
    ASSERT_TRUE(
        model.setData(model.index(0, model.ColumnOfField("c_aktiv")), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(ceg.asBoolean("c_aktiv"));
    // "x9" is not a number, so setData returns false, the field keeps 9021, and one error message
    // is shown.
    EXPECT_FALSE(model.setData(model.index(0, model.ColumnOfField("c_irsz")), "x9"));
    EXPECT_EQ(ceg.asInteger("c_irsz"), 9021);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
}

TEST_F(GridModelTest, TitlesComeFromTheLanguageByFieldName) {
    // A small language file with two field titles is written into the fixture's folder and loaded
    // globally.
    const QString path = dir.filePath("proba.zrn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[STRINGS]\nc_nev=Cégnév\nc_irsz=Irányítószám\n");
    file.close();
    ASSERT_TRUE(Languages().LoadLanguageFile(path));
    // Before translation, FieldNameRole gives the field name behind column 1.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, FieldNameRole).toString(), "c_nev");
    TranslateGridTitles(&model);
    // The language is freed before the checks, so the titles must have been stored in the model,
    // column specs included, rather than looked up again.
    Languages().FreeLanguageFile();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Cégnév");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Irányítószám");
    EXPECT_EQ(model.Columns()[1], "c_nev\t30\tCégnév\tF");
}

TEST_F(GridModelTest, TenThousandRowsAreReadOnlyAsTheViewShowsThem) {
    // fillRows puts ten thousand rows into sor, and the model sees them all in rowCount.
    fillRows(10000);
    TlfcwwDBGridModel rows;
    rows.SetColumns({"s_nev\t20", "s_szam\t8"});
    rows.SetDataSource(&sorSource);
    ASSERT_EQ(rows.rowCount(), 10000);
    RowCounter counter;
    counter.setSourceModel(&rows);
    QTableView view;
    view.setModel(&counter);
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    view.grab();
    // A 300-pixel view must cause reads of only the few dozen rows it can show, which the bounds
    // of 3 and 60 check.
    EXPECT_GT(counter.rows.size(), 3);
    EXPECT_LT(counter.rows.size(), 60);
    // to the end and a field change there: still only the rows in sight
    counter.rows.clear();
    sor.last();
    view.scrollToBottom();
    view.grab();
    // After scrolling to the end, the last row, 9999, is read but still fewer than 60 rows in all.
    EXPECT_TRUE(counter.rows.contains(9999));
    EXPECT_LT(counter.rows.size(), 60);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    sor.edit();
    sor.setValue("s_nev", "Utolsó");
    sor.post();
    sor.refresh();
    // Editing, posting and refreshing the last row must not reset the model, and the new value
    // must show in its cell.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(rows.data(rows.index(9999, 0)).toString(), "Utolsó");
}

} // namespace
