/*
 * Builds and runs the print preview for one report: a frameless, maximised dialog whose form panel
 * holds a tool bar of buttons and two three-digit number fields, the page view, and a status line
 * with a progress bar. Tool-bar handlers call into the report and the page view, then refresh the
 * status line and the fields. Long work is wrapped between Busy, which disables the tool bar and
 * returns a progress callback for the report, and Idle, which restores the tool bar. The report is
 * laid out on the first show only, and exports remember their folder for the rest of the process.
 */
#include "reports/ARPreviewForm.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "engine/report/PageView.h"
#include "engine/report/ReportExport.h"
#include "reports/ReportPrinting.h"
#include "reports/TARPreview.h"
#include "services/default_viewer.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <climits>

namespace {

// Heights in pixels that Place uses to split the form's inner area into tool bar, page view and
// status line.
constexpr int kToolBarHeight = 35;
constexpr int kStatusHeight = 20;
constexpr int kCaptionHeight = 20;

enum class GlyphKind { Printer, WholePage, PageWidth, Actual, First, Previous, Next, Last };

// The tool bar's pictures, drawn in the scheme's arrow colour.
QPixmap Glyph(GlyphKind kind, const QColor& ink) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    // Fills a triangle 5 wide and 10 tall between y 3 and 13. With left set, its tip is at x and
    // its base at x + 5; otherwise the base is at x and the tip at x + 5. For example,
    // triangle(5.5, true) points left from 10.5 to 5.5.
    auto triangle = [&](double x, bool left) {
        QPainterPath path;
        path.moveTo(left ? x + 5 : x, 3);
        path.lineTo(left ? x : x + 5, 8);
        path.lineTo(left ? x + 5 : x, 13);
        path.closeSubpath();
        p.fillPath(path, ink);
    };
    switch (kind) {
    case GlyphKind::Printer:
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.fillRect(QRectF(1, 6, 14, 6), ink);
        p.fillRect(QRectF(4, 10, 8, 5), Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case GlyphKind::WholePage:
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.drawLine(QPointF(5.5, 5), QPointF(10.5, 5));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.drawLine(QPointF(5.5, 11), QPointF(10.5, 11));
        break;
    case GlyphKind::PageWidth:
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        p.drawLine(QPointF(4, 8.5), QPointF(6, 6.5));
        p.drawLine(QPointF(4, 8.5), QPointF(6, 10.5));
        p.drawLine(QPointF(12, 8.5), QPointF(10, 6.5));
        p.drawLine(QPointF(12, 8.5), QPointF(10, 10.5));
        break;
    case GlyphKind::Actual: {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case GlyphKind::First:
        // First and Last each pair a 2-pixel bar with a triangle pointing toward it, with the bar
        // at x 3 and x 11 respectively.
        p.fillRect(QRectF(3, 3, 2, 10), ink);
        triangle(6, true);
        break;
    case GlyphKind::Previous:
        triangle(5.5, true);
        break;
    case GlyphKind::Next:
        triangle(5.5, false);
        break;
    case GlyphKind::Last:
        triangle(5, false);
        p.fillRect(QRectF(11, 3, 2, 10), ink);
        break;
    }
    return pixmap;
}

// "Description|*.ext" of the language file into Qt's "Description (*.ext)".
QString QtFilter(const QString& windowsFilter) {
    // Only the first bar splits the text, so "Text|*.htm" becomes "Text (*.htm)". A filter without
    // a bar is returned unchanged.
    const qsizetype bar = windowsFilter.indexOf(u'|');
    if (bar < 0) return windowsFilter;
    return QStringLiteral("%1 (%2)").arg(windowsFilter.left(bar), windowsFilter.mid(bar + 1));
}

QString& ExportFolder() {
    // Starts at the home folder on first use. RunExport overwrites it after each chosen file, so
    // later exports, even from new dialogs, open in the last folder used.
    static QString folder = QDir::homePath();
    return folder;
}

TlfcButton* ToolButton(QWidget* parent, const char* name, int tag) {
    auto* b = new TlfcButton(parent);
    b->setObjectName(QLatin1String(name));
    b->SetTag(tag);
    b->SetAlignment(Qt::AlignHCenter);
    // Tool buttons never take focus, so keyboard focus stays on the page view that showEvent
    // focuses.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TlfcEdit* NumberEdit(QWidget* parent, const char* name, int tag) {
    auto* e = new TlfcEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetTag(tag);
    e->setMaxLength(3);
    e->setAlignment(Qt::AlignRight);
    // Digits only: any other key is discarded.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
    return e;
}

} // namespace

TARPreviewDialog::TARPreviewDialog(report::Report& report, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), report_(report) {
    setObjectName(QStringLiteral("TARPreviewDialog"));
    setModal(true);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(200);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));

    gombsor = new TlfcPanel(ablak);
    gombsor->setObjectName(QStringLiteral("gombsor"));
    gombsor->SetBorders(TlfcBorders(TlfcBorder::bBottom));
    gomb_nyomtato = ToolButton(gombsor, "gomb_nyomtato", 201);
    gomb_nagyitas_oldalmeret = ToolButton(gombsor, "gomb_nagyitas_oldalmeret", 202);
    gomb_nagyitas_teljes = ToolButton(gombsor, "gomb_nagyitas_teljes", 203);
    gomb_nagyitas_100 = ToolButton(gombsor, "gomb_nagyitas_100", 204);
    nagyitas_szazalek = NumberEdit(gombsor, "nagyitas_szazalek", 205);
    gomb_ugras_elso = ToolButton(gombsor, "gomb_ugras_elso", 206);
    gomb_ugras_elozo = ToolButton(gombsor, "gomb_ugras_elozo", 207);
    gomb_ugras_kovetkezo = ToolButton(gombsor, "gomb_ugras_kovetkezo", 208);
    gomb_ugras_utolso = ToolButton(gombsor, "gomb_ugras_utolso", 209);
    ugras_oldal = NumberEdit(gombsor, "ugras_oldal", 210);
    gomb_jpeg = ToolButton(gombsor, "gomb_jpeg", 211);
    gomb_html = ToolButton(gombsor, "gomb_html", 212);
    gomb_excel = ToolButton(gombsor, "gomb_excel", 213);
    gomb_pdf = ToolButton(gombsor, "gomb_pdf", 11000);
    gomb_nyomtatas = ToolButton(gombsor, "gomb_nyomtatas", 214);
    // Three separators, each drawn by its left border only. Place puts them between the button
    // groups.
    for (int i = 0; i < 3; ++i) {
        elvalaszto[i] = new TlfcPanel(gombsor);
        elvalaszto[i]->setObjectName(QStringLiteral("elvalaszto%1").arg(i + 1));
        elvalaszto[i]->SetBorders(TlfcBorders(TlfcBorder::bLeft));
    }

    uzenetsor = new TlfcPanel(ablak);
    uzenetsor->setObjectName(QStringLiteral("uzenetsor"));
    uzenetsor->SetBorders(TlfcBorders(TlfcBorder::bTop));
    folyamat = new TlfcProgressBar(uzenetsor);
    folyamat->setObjectName(QStringLiteral("folyamat"));
    folyamat->hide();

    nyomtatasikep = new TARPreview(ablak);
    nyomtatasikep->setObjectName(QStringLiteral("nyomtatasikep"));
    nyomtatasikep->SetReport(&report_);

    connect(gomb_nyomtato, &TlfcButton::OnClick, this, [this] {
        // The layout is redone only when PrinterSetup returns true. The page view is told its
        // pages changed, and the status is refreshed, in either case.
        if (PrinterSetup(report_, this)) {
            report_.Layout(Busy(GetLanguageText(11001)));
            Idle();
        }
        nyomtatasikep->PagesChanged();
        ShowStatus();
    });
    connect(gomb_nyomtatas, &TlfcButton::OnClick, this, [this] {
        // Busy has already disabled the tool bar before printing starts. Only a Failed outcome
        // shows an error message, and the view is repainted afterwards.
        const PrintOutcome outcome = PrintWithDialog(report_, this, Busy(GetLanguageText(11002)));
        Idle();
        if (outcome == PrintOutcome::Failed) ShowMessageNumber(kUzenetNyomtatasHiba, TMessageKind::mkError);
        nyomtatasikep->viewport()->update();
        ShowStatus();
    });
    connect(gomb_nagyitas_oldalmeret, &TlfcButton::OnClick, this, [this] {
        nyomtatasikep->FitPage();
        ShowZoom();
    });
    connect(gomb_nagyitas_teljes, &TlfcButton::OnClick, this, [this] {
        nyomtatasikep->FitWidth();
        ShowZoom();
    });
    connect(gomb_nagyitas_100, &TlfcButton::OnClick, this, [this] {
        nyomtatasikep->SetZoom(100);
        ShowZoom();
    });
    connect(nagyitas_szazalek, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only non-negative values are applied. ShowZoom writing the zoom back into this field
        // also arrives here whenever that changes the text.
        const int typed = report::TypedNumber(text);
        if (typed >= 0) nyomtatasikep->SetZoom(typed);
    });
    // Each navigation button moves the view's current page, then rewrites both the status line and
    // the page field.
    auto move = [this](int page) {
        nyomtatasikep->SetCurrentPage(page);
        AfterPageMove();
    };
    connect(gomb_ugras_elso, &TlfcButton::OnClick, this, [move] { move(1); });
    connect(gomb_ugras_elozo, &TlfcButton::OnClick, this, [this, move] { move(nyomtatasikep->CurrentPage() - 1); });
    connect(gomb_ugras_kovetkezo, &TlfcButton::OnClick, this, [this, move] { move(nyomtatasikep->CurrentPage() + 1); });
    connect(gomb_ugras_utolso, &TlfcButton::OnClick, this, [move] { move(INT_MAX); });
    connect(ugras_oldal, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int typed = report::TypedNumber(text);
        if (typed < 0) return;
        // A typed page moves the view and refreshes the status, but does not rewrite the field, so
        // the text stays as typed. The setText in AfterPageMove fires this handler again whenever
        // it changes the text.
        nyomtatasikep->SetCurrentPage(typed);
        ShowStatus();
    });
    connect(gomb_jpeg, &TlfcButton::OnClick, this, [this] { RunExport(Export::Jpeg); });
    connect(gomb_html, &TlfcButton::OnClick, this, [this] { RunExport(Export::Html); });
    connect(gomb_excel, &TlfcButton::OnClick, this, [this] { RunExport(Export::Excel); });
    connect(gomb_pdf, &TlfcButton::OnClick, this, [this] { RunExport(Export::Pdf); });

    // Maximised over the owner's screen.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without an owner, the primary screen is used. If there is no screen at all, only the
    // maximised state is set.
    if (screen) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TARPreviewDialog::ShowStatus() {
    // Worked example: 12 pages with page 3 showing reads "12 / 3".
    uzenetsor->SetCaption(QStringLiteral("%1 / %2").arg(nyomtatasikep->PageCount()).arg(nyomtatasikep->CurrentPage()));
}

void TARPreviewDialog::AfterPageMove() {
    ShowStatus();
    ugras_oldal->setText(QString::number(nyomtatasikep->CurrentPage()));
}

void TARPreviewDialog::ShowZoom() { nagyitas_szazalek->setText(QString::number(nyomtatasikep->Zoom())); }

void TARPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateForm(this);
    // Texts, colours and tool-bar glyphs are rebuilt on every show from the current language and
    // colour scheme.
    ApplyColors(this, CurrentColors());
    // The status line's text must read on the tool bar colour of every scheme.
    uzenetsor->SetColorBorder(FromQColor(ContrastText(ToQColor(CurrentColors().ColorBackground))));
    const QColor ink = ToQColor(CurrentColors().ColorArrow);
    gomb_nyomtato->SetGlyph(Glyph(GlyphKind::Printer, ink));
    gomb_nagyitas_oldalmeret->SetGlyph(Glyph(GlyphKind::WholePage, ink));
    gomb_nagyitas_teljes->SetGlyph(Glyph(GlyphKind::PageWidth, ink));
    gomb_nagyitas_100->SetGlyph(Glyph(GlyphKind::Actual, ink));
    gomb_ugras_elso->SetGlyph(Glyph(GlyphKind::First, ink));
    gomb_ugras_elozo->SetGlyph(Glyph(GlyphKind::Previous, ink));
    gomb_ugras_kovetkezo->SetGlyph(Glyph(GlyphKind::Next, ink));
    gomb_ugras_utolso->SetGlyph(Glyph(GlyphKind::Last, ink));
    // Place runs before the first layout, so the page view already has its geometry when FitPage
    // is called.
    Place();
    // shown_ limits the initial layout and fit-to-page to the first show; later shows keep the
    // user's page and zoom.
    if (!shown_) {
        shown_ = true;
        report_.Layout(Busy(GetLanguageText(11001)));
        Idle();
        nyomtatasikep->PagesChanged();
        nyomtatasikep->FitPage();
    }
    ShowStatus();
    ShowZoom();
    ugras_oldal->setText(QString::number(nyomtatasikep->CurrentPage()));
    nyomtatasikep->setFocus();
}

void TARPreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Place();
    ShowZoom();
}

void TARPreviewDialog::Place() {
    ablak->setGeometry(rect());
    // The inner area loses a one-pixel frame on every side plus the caption height at the top. The
    // tool bar takes the top 35 pixels, the status line the bottom 20, and the page view what
    // remains between them.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(1, kCaptionHeight + 1, -1, -1);
    gombsor->setGeometry(inner.left(), inner.top(), inner.width(), kToolBarHeight);
    uzenetsor->setGeometry(inner.left(), inner.bottom() - kStatusHeight + 1, inner.width(), kStatusHeight);
    nyomtatasikep->setGeometry(inner.left(), inner.top() + kToolBarHeight, inner.width(),
                               inner.height() - kToolBarHeight - kStatusHeight);
    folyamat->setGeometry(uzenetsor->width() - 206, 4, 200, kStatusHeight - 6);

    // Worked layout from x = 5: printer at 5, separator at 41, zoom buttons at 49, 82 and 115,
    // zoom field at 148, separator at 194, page buttons at 202 to 301, page field at 334,
    // separator at 380, exports at 388, 461, 534 and 607, leaving x = 680 for the print button.
    int x = 5;
    const int y = 5;
    auto put = [&](QWidget* w, int width) {
        w->setGeometry(x, y, width, 25);
        x += width + 3;
    };
    auto separator = [&](int i) {
        x += 3;
        elvalaszto[i]->setGeometry(x, 4, 2, kToolBarHeight - 8);
        x += 8;
    };
    put(gomb_nyomtato, 30);
    separator(0);
    put(gomb_nagyitas_oldalmeret, 30);
    put(gomb_nagyitas_teljes, 30);
    put(gomb_nagyitas_100, 30);
    put(nagyitas_szazalek, 40);
    separator(1);
    put(gomb_ugras_elso, 30);
    put(gomb_ugras_elozo, 30);
    put(gomb_ugras_kovetkezo, 30);
    put(gomb_ugras_utolso, 30);
    put(ugras_oldal, 40);
    separator(2);
    put(gomb_jpeg, 70);
    put(gomb_html, 70);
    put(gomb_excel, 70);
    put(gomb_pdf, 70);
    // The print button fills the rest of the bar less 5 pixels, but is never narrower than 80.
    gomb_nyomtatas->setGeometry(x, y, std::max(80, gombsor->width() - x - 5), 25);
}

report::Progress TARPreviewDialog::Busy(const QString& caption) {
    uzenetsor->SetCaption(caption);
    folyamat->SetMin(0);
    folyamat->SetPosition(0);
    folyamat->show();
    gombsor->setEnabled(false);
    // Events are pumped without user input, so the window repaints while clicks and keys wait
    // during the pump.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // The callback sets the bar's maximum to total, but at least 1, so a total of 0 still gives a
    // valid range. It pumps events only after more than 40 ms have passed. The timer is shared, so
    // every copy of the callback measures from the same last pump.
    return [this, timer](int done, int total) {
        folyamat->SetMax(std::max(1, total));
        folyamat->SetPosition(done);
        if (timer->elapsed() > 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            timer->restart();
        }
    };
}

// Undoes Busy: hides the bar, re-enables the tool bar and replaces the caption with the page
// status.
void TARPreviewDialog::Idle() {
    folyamat->hide();
    gombsor->setEnabled(true);
    ShowStatus();
}

void TARPreviewDialog::RunExport(Export kind) {
    struct Kind {
        int filter;
        const char* extension;
        report::ExportResult (*run)(report::Report&, const QString&, const report::Progress&);
        bool open;
    };
    // Indexed by int(kind), so the order must stay Jpeg, Html, Excel, Pdf as in Export. open is
    // set only for HTML and Excel, which go to the default viewer after a successful export.
    static const Kind kinds[] = {
        {11003, "jpg", [](report::Report& r, const QString& f, const report::Progress& p) { return report::ExportJpeg(r, f, p); }, false},
        {11004, "htm", &report::ExportHtml, true},
        {11005, "xlsx", &report::ExportXlsx, true},
        {11006, "pdf", &report::ExportPdf, false},
    };
    const Kind& k = kinds[int(kind)];
    const TlfcButton* button = kind == Export::Jpeg ? gomb_jpeg : kind == Export::Html ? gomb_html
                               : kind == Export::Excel ? gomb_excel : gomb_pdf;
    // The save dialog's hint comes from the language entry for the pressed button's tag, and the
    // filter text is converted to Qt's form.
    QString chosen = SaveFileName(Languages().ReadLanguageEntry(button->Tag()).hint, ExportFolder(),
                                  QtFilter(GetLanguageText(k.filter)));
    if (chosen.isEmpty()) return;
    // The default extension is added only when the name has neither a suffix nor a '?'. For
    // example, "jelentes" exported to Excel becomes "jelentes.xlsx".
    if (QFileInfo(chosen).suffix().isEmpty() && !QFileInfo(chosen).fileName().contains(u'?'))
        chosen += u'.' + QLatin1String(k.extension);
    // The folder is stored before exporting, so it is remembered even when the export then fails.
    ExportFolder() = QFileInfo(chosen).absolutePath();
    const report::ExportResult result = k.run(report_, chosen, Busy(report_.Title()));
    Idle();
    nyomtatasikep->viewport()->update();
    if (!result.ok) {
        ShowMessageText(GetLanguageText(11007).arg(result.error), TMessageKind::mkError);
        return;
    }
    if (k.open) OpenInDefaultViewer(chosen);
}

int PreviewReport(report::Report& report, QWidget* owner) {
    // The dialog lives on the stack only while RunModal runs and is destroyed on return. The value
    // returned is RunModal's result.
    TARPreviewDialog dialog(report, owner);
    return RunModal(dialog);
}

QString TemplateErrorMessage(const report::TemplateError& error, const QString& path) {
    using Kind = report::TemplateError::Kind;
    QString reason;
    // Each kind picks its reason text: Malformed inserts the line and Truncated the detail. Text
    // 11009 then receives the path and the reason.
    switch (error.kind) {
    case Kind::Missing: reason = GetLanguageText(11010); break;
    case Kind::Empty: reason = GetLanguageText(11011); break;
    case Kind::NotTemplate: reason = GetLanguageText(11012); break;
    case Kind::Malformed: reason = GetLanguageText(11013).arg(error.line); break;
    case Kind::Truncated: reason = GetLanguageText(11014).arg(error.detail); break;
    }
    return GetLanguageText(11009).arg(path, reason);
}
