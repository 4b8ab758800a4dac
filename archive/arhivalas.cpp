/*
 * Builds the frameless, always-on-top backup window by hand at fixed pixel positions and runs the
 * archive jobs from it. Each button asks for a file through the file dialog service and adds .zra
 * when the name has no suffix. It then shows the name and runs the job synchronously with the
 * window marked busy. The job's progress callback moves the bar and pumps events, so the window
 * repaints. completion re-enables the buttons and resets the bar, then either shows the job's
 * error or accepts the dialog.
 */
#include "archive/arhivalas.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "controls/lfcControls.h"
#include "datastore/adatmodul.h"
#include "datastore/arhivum.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>

namespace {
const QString kFilter = QString::fromUtf8("zetu arhívum fájl (*.zra)");
// Beside the archive's name: a new one is written, an existing one updated, one is read back.
constexpr int kUj = 12100;
constexpr int kFrissitett = 12101;
constexpr int kVisszatoltes = 12102;

// Any existing suffix is kept: "x.zip" stays "x.zip", and only "x" becomes "x.zra".
QString withExtension(const QString& file) {
    return QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".zra") : file;
}
} // namespace

T_arhivalas::T_arhivalas(T_adatmodul& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dm_(dm) {
    setObjectName(QStringLiteral("_arhivalas"));
    setModal(true);
    setFixedSize(500, 400);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(20300);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    ablak->setGeometry(rect());
    // The area inside the form panel, started 20 pixels lower; every control below is placed
    // inside it.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(0, 20, 0, 0);

    uzenet = new TlfcPanel(ablak);
    uzenet->setObjectName(QStringLiteral("uzenet"));
    uzenet->setGeometry(inner.left(), inner.top(), inner.width(), 160);
    kep = new QLabel(uzenet);
    kep->setObjectName(QStringLiteral("kep"));
    kep->setGeometry(10, 10, 50, 50);
    kep->setAlignment(Qt::AlignCenter);
    kep->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    szoveg = new QTextBrowser(uzenet);
    szoveg->setObjectName(QStringLiteral("szoveg"));
    szoveg->setFrameShape(QFrame::NoFrame);
    szoveg->setFocusPolicy(Qt::NoFocus);
    szoveg->setOpenLinks(false);
    szoveg->setGeometry(70, 6, uzenet->width() - 76, 160 - 12);

    const int left = inner.left() + 10;
    const int width = inner.width() - 20;
    // Buttons, label and bar (90 pixels) in the middle of the space between the text and the close button.
    int y = inner.top() + 160 + (inner.height() - 160 - 29 - 90) / 2;
    mentes = new TlfcButton(ablak);
    mentes->setObjectName(QStringLiteral("mentes"));
    mentes->SetTag(20301);
    // The two buttons split the width with a 10-pixel gap: a width of 460 gives two buttons of 225
    // pixels each.
    mentes->setGeometry(left, y, (width - 10) / 2, 25);
    toltes = new TlfcButton(ablak);
    toltes->setObjectName(QStringLiteral("toltes"));
    toltes->SetTag(20302);
    toltes->setGeometry(left + (width - 10) / 2 + 10, y, (width - 10) / 2, 25);
    fajl = new TlfcLabel(ablak);
    fajl->setObjectName(QStringLiteral("fajl"));
    fajl->setGeometry(left, y + 27, width, 18);
    y += 25 + 25;
    allapot_ = new TlfcLabel(ablak);
    allapot_->setObjectName(QStringLiteral("allapot_"));
    allapot_->SetTag(20304);
    allapot_->setGeometry(left, y, width, 18);
    y += 20;
    allapot = new TlfcProgressBar(ablak);
    allapot->setObjectName(QStringLiteral("allapot"));
    allapot->SetMin(0);
    allapot->SetMax(100);
    allapot->setGeometry(left, y, width, 20);
    megsem = new TlfcButton(ablak);
    megsem->setObjectName(QStringLiteral("megsem"));
    megsem->SetTag(20303);
    megsem->SetCancel(true);
    // Placed 4 pixels in from the sides and the bottom. The +1 makes up for QRect::bottom() being
    // one less than top + height.
    megsem->setGeometry(inner.left() + 4, inner.bottom() - 4 - 25 + 1, inner.width() - 8, 25);

    connect(mentes, &TlfcButton::OnClick, this, &T_arhivalas::mentesClick);
    connect(toltes, &TlfcButton::OnClick, this, &T_arhivalas::toltesClick);
    connect(megsem, &TlfcButton::OnClick, this, &T_arhivalas::reject);
    // Centres the window on the available area of its screen.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void T_arhivalas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Text and colours are reloaded on every show, so a language or scheme change made since the
    // last show appears. The text box is then forced to black on white over the popup colours.
    LoadFormText(QStringLiteral("_arhivalas"), szoveg->document());
    ApplyPopupColors(this);
    QPalette p = szoveg->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    szoveg->setPalette(p);
    allapot->SetPosition(0);
}

void T_arhivalas::closeEvent(QCloseEvent* event) {
    // While a job runs, closing is refused here and in reject, because the job is still running
    // inside a click handler on this window.
    if (busy_) event->ignore();
    else QDialog::closeEvent(event);
}

void T_arhivalas::reject() {
    if (!busy_) QDialog::reject();
}

void T_arhivalas::setBusy(bool busy) {
    busy_ = busy;
    mentes->setEnabled(!busy);
    toltes->setEnabled(!busy);
    megsem->setEnabled(!busy);
}

void T_arhivalas::progress(int percent) {
    allapot->SetPosition(percent);
    // While events are pumped a click could re-enter mentesClick or toltesClick; busy_ and the
    // disabled buttons turn it away.
    QCoreApplication::processEvents(); // the window keeps painting and handling input
}

void T_arhivalas::mentesClick() {
    if (busy_) return;
    // An existing archive is updated, not replaced: the dialog asks nothing, the window says which it is.
    const QString chosen =
        SaveFileName(mentes->Caption().remove(u'&'), QString(), kFilter, false);
    if (chosen.isEmpty()) return;
    const QString file = withExtension(chosen);
    // Checked before the job runs, so the label says whether a new archive is written or an
    // existing one updated.
    showFile(file, QFileInfo::exists(file) ? kFrissitett : kUj);
    setBusy(true);
    // The job runs to its end inside this call; completion then receives its result.
    completion(ArchiveBackup(dm_, file, [this](int p) { progress(p); }));
}

void T_arhivalas::toltesClick() {
    if (busy_) return;
    const QString file =
        OpenFileName(toltes->Caption().remove(u'&'), QString(), kFilter);
    if (file.isEmpty()) return;
    showFile(withExtension(file), kVisszatoltes);
    setBusy(true);
    // The extension is added again here, so the job reads the same file the label names.
    completion(ArchiveRestore(dm_, withExtension(file), [this](int p) { progress(p); }));
}

void T_arhivalas::showFile(const QString& file, int text) {
    fajl->setText(GetLanguageText(text).arg(QFileInfo(file).fileName()));
    fajl->setToolTip(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

void T_arhivalas::completion(const T_arhivum_eredmeny& result) {
    setBusy(false);
    allapot->SetPosition(0);
    if (!result.ok) {
        // On failure the window stays open with its buttons enabled, so another file can be
        // chosen.
        ShowMessageNumber(result.uzenet, result.reszlet, TMessageKind::mkError);
        return;
    }
    accept();
}
