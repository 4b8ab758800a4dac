#pragma once
#include "engine/report/Report.h"

#include <QDialog>

class QLineEdit;
class TARPreview;
class TlfcButton;
class TlfcEdit;
class TlfcFormPanel;
class TlfcPanel;
class TlfcProgressBar;

// The print preview window: a maximised, borderless, themed window with a tool bar (printer, zoom, page
// navigation, JPEG/HTML/Excel/PDF exports, print), the page view in the middle and a status line
// "page count / current page". It works on the report it was opened for; it has no other entry point than
// PreviewReport below.
class TARPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit TARPreviewDialog(report::Report& report, QWidget* owner = nullptr);

    TARPreview* PageView() const { return nyomtatasikep; }
    // The status line: page count, " / ", current page.
    void ShowStatus();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Export { Jpeg, Html, Excel, Pdf };
    void Place();
    void AfterPageMove();
    void ShowZoom();
    void RunExport(Export kind);
    // While work runs: the caption and a progress bar in the status line, the window kept painting.
    report::Progress Busy(const QString& caption);
    void Idle();

    report::Report& report_;
    bool shown_ = false;
    TlfcFormPanel* ablak;
    TlfcPanel* gombsor;
    TlfcButton* gomb_nyomtato;
    TlfcButton* gomb_nagyitas_oldalmeret;
    TlfcButton* gomb_nagyitas_teljes;
    TlfcButton* gomb_nagyitas_100;
    TlfcEdit* nagyitas_szazalek;
    TlfcButton* gomb_ugras_elso;
    TlfcButton* gomb_ugras_elozo;
    TlfcButton* gomb_ugras_kovetkezo;
    TlfcButton* gomb_ugras_utolso;
    TlfcEdit* ugras_oldal;
    TlfcButton* gomb_jpeg;
    TlfcButton* gomb_html;
    TlfcButton* gomb_excel;
    TlfcButton* gomb_pdf;
    TlfcButton* gomb_nyomtatas;
    TlfcPanel* elvalaszto[3];
    TlfcPanel* uzenetsor;
    TlfcProgressBar* folyamat;
    TARPreview* nyomtatasikep;
};

// The engine's preview operation, for every print routine: opens a new TARPreviewDialog over the owner
// (the main window) modally through RunModal, which lays the report out as it shows (progress "Oldalak
// előkészítése"), and frees it when it closes. The report must stay alive meanwhile; the result is the dialog's.
int PreviewReport(report::Report& report, QWidget* owner = nullptr);

// The message for a template that could not be loaded (language texts 11009-11014), for the print
// routines to show with ShowMessageText.
QString TemplateErrorMessage(const report::TemplateError& error, const QString& path);
