/*
 * Moves a table's cursor as the user edits the text. Search scans the rows from the first and
 * moves to the first row whose field display text starts with the text, ignoring case. Empty text
 * or no field does nothing, and database errors are shown through ReportDataError.
 */
#include "controls/TlfcwwIncrementalSearch.h"

#include "controls/lfcDataControls.h"
#include "engine/db/Table.h"

TlfcwwIncrementalSearch::TlfcwwIncrementalSearch(QWidget* parent) : TlfcEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text); });
}

bool TlfcwwIncrementalSearch::Search(const QString& text) {
    const int field = FieldIndex();
    if (text.isEmpty() || field < 0) return false;
    db::Table* table = Table();
    const db::FieldType type = table->fieldType(field);
    try {
        table->checkBrowseMode(); // rows may shift when a pending row is stored
        const int rows = table->recordCount();
        for (int position = 0; position < rows; ++position) {
            const db::Record row = table->recordAt(position);
            // Matching uses the display text, so dates match as yyyy.MM.dd and floats as
            // FormatNumber shows them.
            if (!FieldDisplayText(row.at(field), type).startsWith(text, Qt::CaseInsensitive)) continue;
            table->moveTo(position);
            return true;
        }
    } catch (const std::exception& error) {
        ReportDataError(error);
    }
    return false;
}
