#pragma once
#include <QAbstractScrollArea>

namespace report {
class Report;
}

// The page view of the preview window: one page of a laid-out report at a zoom, centred on a grey
// background, scrolled when larger than the view. Page and zoom are clamped (page 1 ... page count,
// zoom 10 ... 500 %); 100 % shows the paper at its real size on the screen.
class TARPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TARPreview(QWidget* parent = nullptr);

    void SetReport(report::Report* report);
    report::Report* Report() const { return report_; }

    int PageCount() const;
    int CurrentPage() const { return page_; }
    void SetCurrentPage(int page);
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void FitPage();
    void FitWidth();
    // After the report's pages changed (printer set-up): keeps the page within the new count.
    void PagesChanged();

    // The page's size in screen pixels at 100 %.
    QSizeF PageSizeAt100() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize PageSizeNow() const;
    void UpdateScrollBars();

    report::Report* report_ = nullptr;
    int page_ = 1;
    int zoom_ = 100;
};
