/*
 * Exercises TlfcwwDBGrid over the ceg dataset that DataControlsFixture provides. It covers the
 * grid row and the cursor keeping in step, refusing to leave a row that cannot be stored, Tab,
 * Enter and Escape handling, cell editors and check boxes, attached column controls, row colours
 * that depend on focus, the cell colour hook, and column widths taken from titles. GridTest stacks
 * the grid above a QLineEdit named after, so leaving the grid has a real focus target. It shows
 * the window active so key and focus events reach the widgets. Messages the grid raises are
 * collected in messages.shown for the tests to inspect.
 */
#include "DataControlsFixture.h"
#include "ProgramFolder.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridHeader.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "services/lfcLanguages.h"
#include "services/nyelv_rutinok.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class GridTest : public DataControlsFixture {
protected:
    void SetUp() override {
        DataControlsFixture::SetUp();
        auto* layout = new QVBoxLayout(&window);
        grid = new TlfcwwDBGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(after);
        // Each column is given as a tab-separated field and width in characters. ColumnOfField
        // maps a field back to its position in this list.
        grid->SetSelected({"c_adoszam\t13", "c_nev\t20", "c_irsz\t5", "c_aktiv\t3", "c_uzemanyag\t12"});
        grid->SetDataSource(&cegSource);
        window.resize(700, 300);
        // An ASSERT in SetUp stops the test when the window cannot become active, since almost
        // every check here depends on focus.
        ASSERT_TRUE(ShowActive(&window));
    }
    int column(const char* field) const { return grid->Model()->ColumnOfField(field); }
    // The grid takes focus first, and only then is the current cell set, which also moves ceg's
    // cursor to that row.
    void focusCell(int row, const char* field) {
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(row, column(field)));
    }

    QWidget window;
    TlfcwwDBGrid* grid = nullptr;
    QLineEdit* after = nullptr;
};

// The grid row follows the cursor and the cursor follows the grid, including a locate by key
// value.
TEST_F(GridTest, GridAndCursorMoveTogetherBothWays) {
    grid->setCurrentIndex(grid->Model()->index(2, 0));
    EXPECT_EQ(ceg.recNo(), 2);
    ceg.moveTo(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    ASSERT_TRUE(ceg.locate("c_adoszam", "22222222-2-22"));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // An appended row shows as row 4, after the four stored rows. Cancel returns to row 3, the row
    // that was current before the append.
    ceg.append();
    EXPECT_EQ(grid->currentIndex().row(), 4); // the row being inserted
    ceg.cancel();
    EXPECT_EQ(grid->currentIndex().row(), 3);
    // moving in the grid stores an edited row
    ceg.edit();
    ceg.setValue("c_nev", "Delta Nyrt.");
    grid->setCurrentIndex(grid->Model()->index(0, 0));
    EXPECT_EQ(ceg.recNo(), 0);
    EXPECT_EQ(ceg.state(), db::State::Browse);
    ceg.moveTo(3);
    EXPECT_EQ(ceg.asString("c_nev"), "Delta Nyrt.");
}

// Row 1 is given a key value that another row already holds, so storing it must fail when the grid
// tries to leave the row.
TEST_F(GridTest, ARowThatCannotBeStoredKeepsTheGridOnIt) {
    focusCell(1, "c_adoszam");
    ceg.edit();
    ceg.setValue("c_adoszam", "11111111-1-11"); // the key of another company
    grid->setCurrentIndex(grid->Model()->index(3, 0));
    // Queued events are run so any deferred handling of the failed move has finished before the
    // checks.
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // The row stays in Edit with its other fields unchanged, and the grid stays on it: a failed
    // store keeps both grid and cursor where they were.
    EXPECT_EQ(ceg.asString("c_nev"), "Béta Bt.");
}

TEST_F(GridTest, TabWalksTheCellsOfTheRowAndLeavesAfterTheLast) {
    focusCell(1, "c_adoszam");
    // Tab moves one column right on the same row, so from column 0 it visits columns 1 to 4.
    for (int c = 1; c < grid->Model()->columnCount(); ++c) {
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(grid->currentIndex().column(), c);
        EXPECT_EQ(grid->currentIndex().row(), 1);
    }
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // a read-only grid is left at once
    grid->SetReadOnly(true);
    focusCell(1, "c_adoszam");
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

// Typing a digit opens a cell editor that takes focus, and the check against grid makes sure the
// key did not stay in the grid.
TEST_F(GridTest, TabFromAnOpenCellEditorStoresTheCellAndLeavesAfterTheLastColumn) {
    focusCell(0, "c_uzemanyag");
    QTest::keyClick(grid, Qt::Key_3);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab from the editor on the last column commits the typed 3 into the field and moves focus
    // out, but does not store the row.
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asInteger("c_uzemanyag"), 3);
}

// A number out of the range its field takes is refused in words (message 12110, not the engine's English
// text) and the cell shows the stored value again.
TEST_F(GridTest, ANumberOutOfItsFieldsRangeIsSaidAndTheCellShowsTheStoredValue) {
    // The global language is loaded so the error text comes from message 12110 of the delivered
    // English file. It is freed again at the end.
    ASSERT_TRUE(Languages().LoadLanguageFile(ProgramFolder::builtProgramDir() + "/nyelv/english.zrn"));
    // The field now takes 0 to 5, and the key press types 9 into the cell editor.
    ceg.setFieldLimits("c_uzemanyag", 0, 5);
    focusCell(0, "c_uzemanyag");
    QTest::keyClick(grid, Qt::Key_9);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    const QModelIndex cell = grid->Model()->index(0, column("c_uzemanyag"));
    // The delegate's setModelData is called directly to commit the editor, the same step a view
    // takes when closing it.
    grid->itemDelegate()->setModelData(editor, grid->Model(), cell);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
    QString title = grid->Model()->headerData(cell.column(), Qt::Horizontal).toString();
    // When the column header is empty the message is expected to name the field itself.
    if (title.isEmpty()) title = QStringLiteral("c_uzemanyag");
    EXPECT_EQ(messages.shown[0].text, GetLanguageText(12110).arg(title, QStringLiteral("0"),
                                                                 QStringLiteral("5"), QStringLiteral("9")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("takes a value from 0 to 5")));
    // After the refusal both the editor and the field hold the stored value 2 again.
    EXPECT_EQ(editor->text(), QStringLiteral("2"));
    EXPECT_EQ(ceg.asInteger("c_uzemanyag"), 2);
    Languages().FreeLanguageFile();
}

// The first typed character opens a QLineEdit editor and puts the row into Edit. The next
// characters go to the editor.
TEST_F(GridTest, TypingIntoACellStartsEditingTheRowAndEnterStoresTheCell) {
    focusCell(2, "c_nev");
    QTest::keyClicks(grid, "X");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    EXPECT_EQ(ceg.state(), db::State::Edit); // at the first keystroke
    QTest::keyClicks(editor, "yz");
    // Enter commits the cell and hands focus back to the grid, but the row stays in Edit until it
    // is stored or dropped.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view closes its editor after the key
    EXPECT_EQ(ceg.asString("c_nev"), "Xyz");
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(ceg.state(), db::State::Edit);
    QTest::keyClick(grid, Qt::Key_Escape); // drops the row's change
    EXPECT_EQ(ceg.state(), db::State::Browse);
    EXPECT_EQ(ceg.asString("c_nev"), "Gamma Zrt.");
}

// Insert, Delete, Ctrl+Delete and Down on the last row must all leave four rows and the cursor in
// Browse.
TEST_F(GridTest, InsertAndDeleteKeysNeitherAddNorRemoveRows) {
    focusCell(1, "c_nev");
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    grid->setCurrentIndex(grid->Model()->index(3, column("c_nev")));
    QTest::keyClick(grid, Qt::Key_Down); // not past the last row either
    EXPECT_EQ(ceg.recordCount(), 4);
    EXPECT_EQ(ceg.state(), db::State::Browse);
    EXPECT_EQ(grid->Model()->rowCount(), 4);
}

// Space toggles the current check box cell and starts editing, and a click in the cell toggles it
// back.
TEST_F(GridTest, SpaceAndClicksToggleCheckBoxesOnlyWhenEditable) {
    focusCell(0, "c_aktiv");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(ceg.asBoolean("c_aktiv"));
    EXPECT_EQ(ceg.state(), db::State::Edit);
    const QRect cell = grid->visualRect(grid->Model()->index(0, column("c_aktiv")));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(ceg.asBoolean("c_aktiv"));
    ceg.cancel();
    // On a read-only grid neither a key nor a click may change the field or start editing.
    grid->SetReadOnly(true);
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ceg.state(), db::State::Browse);
    EXPECT_TRUE(ceg.asBoolean("c_aktiv"));
}

// Leaving the grid with a freshly appended, untouched row cancels it, so the cursor returns to
// Browse with four records.
TEST_F(GridTest, LeavingTheGridDropsANewRowOnlyWhenUnchanged) {
    focusCell(0, "c_nev");
    ceg.append();
    after->setFocus();
    EXPECT_EQ(ceg.state(), db::State::Browse);
    EXPECT_EQ(ceg.recordCount(), 4);
    focusCell(0, "c_nev");
    ceg.append();
    // Once a field of the new row has a value, leaving keeps the row in Insert.
    ceg.setValue("c_adoszam", "55555555-5-55");
    after->setFocus();
    EXPECT_EQ(ceg.state(), db::State::Insert);
    // a read-only grid leaves new rows alone (the screens append and move the focus to their inputs)
    ceg.cancel();
    grid->SetReadOnly(true);
    focusCell(0, "c_nev");
    ceg.append();
    after->setFocus();
    EXPECT_EQ(ceg.state(), db::State::Insert);
}

TEST_F(GridTest, AttachedControlsEditTheirColumnsAndAMappedColumnShowsItsTexts) {
    // SetSelected replaces the columns, so c_uzemanyag is now column 2. The combo's items are
    // "text\tvalue" pairs, and the model shows the text for a stored value.
    grid->SetSelected({"c_nev\t20", "c_telepules\t15", "c_uzemanyag\t12"});
    auto* fuel = new TlfcwwDBComboBox;
    fuel->SetItems({"ESZ-98\t2", "gázolaj\t4", "keverék\t5"});
    grid->SetColumnControl("c_uzemanyag", fuel);
    auto* place = new TlfcwwDBLookupCombo;
    place->SetLookupTable(&telepules);
    place->SetLookupColumns({"t_telepules\t20", "t_megye\t20"});
    place->SetLookupField("t_telepules");
    grid->SetColumnControl("c_telepules", place);
    // An attached control stays hidden until it is opened as a cell's editor.
    EXPECT_FALSE(fuel->isVisible());
    const TlfcwwDBGridModel* model = grid->Model();
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), "ESZ-98");
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "gázolaj");

    focusCell(1, "c_telepules");
    // Typing into the c_telepules cell opens the lookup combo in place of the default editor,
    // bound to that cell's field.
    QTest::keyClick(grid, Qt::Key_S);
    ASSERT_TRUE(place->isVisible());
    EXPECT_EQ(place->DataField(), "c_telepules");
    EXPECT_EQ(place->text(), "Szeged");
    QTest::keyClick(place, Qt::Key_Return);
    QApplication::processEvents(); // the view closes its editor after the key
    EXPECT_EQ(ceg.asString("c_telepules"), "Szeged");
    EXPECT_FALSE(place->isVisible());
    // one control for two columns: it edits the field of the cell it is shown in
    grid->SetColumnControl("c_nev", place);
    focusCell(1, "c_nev");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(place->isVisible());
    EXPECT_EQ(place->DataField(), "c_nev");
    EXPECT_EQ(place->text(), "Béta Bt.");
    QTest::keyClick(place, Qt::Key_Escape);
    QApplication::processEvents();

    focusCell(1, "c_uzemanyag");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(fuel->isVisible());
    fuel->setCurrentIndex(2);
    // activated is emitted by hand because QComboBox's setCurrentIndex does not emit it. Item 2
    // stores value 5, shown as its text.
    emit fuel->activated(2);
    EXPECT_EQ(ceg.asInteger("c_uzemanyag"), 5);
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "keverék");
}

TEST_F(GridTest, FocusShowsAlternatingRowsAndLeavingHidesThem) {
    grid->SetSelected({"c_nev\t20"});
    after->setFocus();
    // The pixel is read near the cell's top-right corner from a fresh grab of the viewport, away
    // from the left-aligned text.
    const auto fillOf = [this](int row) {
        const QRect cell = grid->visualRect(grid->Model()->index(row, 0));
        return QColor(grid->viewport()->grab().toImage().pixel(cell.right() - 3, cell.top() + 2));
    };
    // Setting row 3 current and then moving focus away leaves every row in the background colour.
    grid->setCurrentIndex(grid->Model()->index(3, 0));
    after->setFocus();
    EXPECT_EQ(fillOf(1), ToQColor(grid->ColorBackground()));
    EXPECT_EQ(fillOf(2), ToQColor(grid->ColorBackground()));
    grid->setFocus();
    // With focus, rows alternate between the selected colour on even rows and the focused colour
    // on odd rows, and the current row takes the highlight colour.
    EXPECT_EQ(fillOf(0), ToQColor(grid->ColorSelected()));
    EXPECT_EQ(fillOf(1), ToQColor(grid->ColorFocused()));
    EXPECT_EQ(fillOf(2), ToQColor(grid->ColorSelected()));
    EXPECT_EQ(fillOf(3), ToQColor(grid->ColorHighlight())); // the current row
    after->setFocus();
    EXPECT_EQ(fillOf(1), ToQColor(grid->ColorBackground()));
}

TEST_F(GridTest, TheCellColourHookPaintsChosenCells) {
    grid->SetSelected({"c_nev\t20", "c_irsz\t5"});
    // The hook receives the field, the record and a flag, plus the font and the text and
    // background colours by reference. Here it changes only c_nev cells of records whose
    // c_telepules is Budapest.
    grid->SetCalcCellColors(
        [](const QString& field, const db::Record& record, bool, QFont&, QColor& text, QColor& background) {
            if (field == "c_nev" && record.asString("c_telepules") == "Budapest") {
                text = Qt::red;
                background = Qt::yellow;
            }
        });
    const QImage picture = grid->viewport()->grab().toImage();
    const auto yellowIn = [&](int row, int col) {
        const QRect cell = grid->visualRect(grid->Model()->index(row, col));
        return QColor(picture.pixel(cell.left() + 1, cell.top() + 1)) == QColor(Qt::yellow);
    };
    // Only row 1's c_nev cell turns yellow; the same row's c_irsz column and the other rows keep
    // their colours.
    EXPECT_TRUE(yellowIn(1, 0));
    EXPECT_FALSE(yellowIn(0, 0));
    EXPECT_FALSE(yellowIn(1, 1));
}

} // namespace

TEST_F(GridTest, EveryColumnShowsItsWholeTitleAndKeepsItsWidthInCharacters) {
    // A local lfcLanguages instance is used rather than the global one, so nothing has to be freed
    // afterwards.
    lfcLanguages english; // the delivered English titles of the register's columns
    ASSERT_TRUE(english.LoadLanguageFile(ProgramFolder::builtProgramDir() + "/nyelv/english.zrn"));
    const QList<std::pair<QString, int>> register_ = {
        {"n_nap", 13},     {"n_oda_vissza", 3}, {"n_honnan", 14}, {"n_hova", 14},      {"n_cel", 20},
        {"n_tavolsag", 6}, {"n_szorzo", 5},     {"n_sofor", 14},  {"n_megjegyzes", 50}};
    QStringList columns;
    for (const auto& [field, width] : register_)
        columns << QStringList{field, QString::number(width), english.GetFieldTitle(field), "F"}.join('\t');
    grid->SetSelected(columns);
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < register_.size(); ++c) {
        const QString title = grid->Model()->ColumnAt(c).title;
        SCOPED_TRACE(title.toStdString());
        // Every column must be at least as wide as its character width and at least as wide as its
        // title needs.
        EXPECT_GE(grid->columnWidth(c), CharsToPixels(metrics, register_[c].second));
        EXPECT_GE(grid->columnWidth(c), TlfcwwDBGridHeader::TitleWidth(grid->font(), title));
    }
    // Column 4 is exactly 20 characters wide, so a title that fits never widens a column.
    EXPECT_EQ(grid->columnWidth(4), CharsToPixels(metrics, 20)); // a short title leaves the width alone
    const QString thereAndBack = grid->Model()->ColumnAt(1).title;
    EXPECT_GT(thereAndBack.size(), 3);                           // words, not a cipher
    // Column 1's title must be real words yet still fit within 10 characters, so this check box
    // column stays narrow.
    EXPECT_LE(grid->columnWidth(1), CharsToPixels(metrics, 10)); // still a narrow check box column

    // A title set later widens its column when it needs to and never narrows one the user widened.
    grid->setColumnWidth(2, 400);
    grid->Model()->setHeaderData(0, Qt::Horizontal, QString(60, 'W'));
    grid->Model()->setHeaderData(2, Qt::Horizontal, "X");
    EXPECT_GE(grid->columnWidth(0), TlfcwwDBGridHeader::TitleWidth(grid->font(), QString(60, 'W')));
    EXPECT_EQ(grid->columnWidth(2), 400);
}
