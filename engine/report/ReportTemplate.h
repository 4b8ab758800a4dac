#pragma once
#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {

// How one cell of a band looks and what it shows. Lengths are millimetres, frame line widths tenths of a
// millimetre, font sizes points.
struct CellStyle {
    double width = 20.0;
    Qt::Alignment align = Qt::AlignLeft;
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9.0;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    int frameLeft = 0;
    int frameTop = 0;
    int frameRight = 0;
    int frameBottom = 0;
    bool wrap = false; // the text breaks into lines within the width and its band grows to hold them
};

// A cell of the template: its look, and its content: a text in which "{name}" stands for the value of
// that name and "[...]" around values prints only when none of them is empty, or a picture value.
struct TemplateCell {
    CellStyle style;
    QString text;
    QString picture;
};

struct TemplateBand {
    QString name;
    double height = 0.0; // millimetres
    std::vector<TemplateCell> cells;
    bool columns = false; // its cells are the columns of a spreadsheet export
};

// A loaded .zrj template: the page set-up and the named bands in file order.
struct ReportTemplate {
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10.0, marginTop = 10.0, marginRight = 10.0, marginBottom = 10.0;
    std::vector<TemplateBand> bands;

    QPageLayout PageLayout() const;
};

// Why a template was refused: the kind, the line (1-based, 0 for the whole file) and what was found.
struct TemplateError {
    enum class Kind { Missing, Empty, NotTemplate, Malformed, Truncated };
    Kind kind = Kind::Malformed;
    int line = 0;
    QString detail;

    // One English sentence for logs and tests; the program shows its own translated message.
    QString Describe() const;
};

struct TemplateResult {
    std::optional<ReportTemplate> report;
    TemplateError error; // meaningful when report is empty
};

// Reads a template file (UTF-8, or Windows-1250 for older files); any damage refuses the whole file.
TemplateResult LoadTemplate(const QString& path);
TemplateResult ParseTemplate(const QByteArray& bytes);

} // namespace report
