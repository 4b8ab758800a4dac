/*
 * Builds the about screen: a title band with the application icon, a bold name label, a flat
 * version button and a painted logo, then a ruled panel and a hidden panel holding a text browser.
 * The constructor creates every widget and loads the rich text once, from a path derived from the
 * program's file name. resizeEvent places everything in a centred column at most 600 pixels wide.
 * showEvent reapplies the fixed white and navy colours on every show, and the version button shows
 * or hides the text panel and its browser together.
 */
#include "preferences/nevjegy.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFileVersionInfo.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/lfcControls.h"
#include "engine/richtext/RtfReader.h"
#include "services/konf_rutinok.h"
#include "services/program_dir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>

namespace {
const QColor kNavy(0, 0, 128);

// The program's logo: its name on a road-sign plate.
QPixmap logo() {
    // 120×36 is the same size resizeEvent gives cimsor_logo, so the pixmap is shown unscaled; the
    // plate is inset by one pixel so the 2-pixel white outline is not clipped.
    QPixmap pm(120, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x1e, 0x6e, 0xc8));
    p.drawRoundedRect(QRectF(1, 1, 118, 34), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("zetu"));
    return pm;
}

// The program's rich text: its file name with ".exe" (any case), or nothing, replaced by ".rtf".
QString programText() {
    QString path =
        SettingsFileNameFor(DeliveredFile(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    path.chop(4); // ".zrk"
    // Dropping the last four characters and appending ".rtf" gives the path of the text that the
    // constructor reads into the browser.
    return path + QStringLiteral(".rtf");
}
} // namespace

T_nevjegy::T_nevjegy(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("_nevjegy"));
    setProperty("Tag", 30300);
    setWindowState(Qt::WindowMaximized);
    ablak = new TlfcPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetBorders({});
    cimsor = new TlfcPanel(ablak);
    cimsor->setObjectName(QStringLiteral("cimsor"));
    cimsor_ikon = new QLabel(cimsor);
    cimsor_ikon->setObjectName(QStringLiteral("cimsor_ikon"));
    const QIcon icon = QApplication::windowIcon();
    // The icon's best size up to 32×32 is scaled to fit 32×32 with its aspect ratio kept, so a
    // smaller icon is enlarged to fill the label's slot.
    cimsor_ikon->setPixmap(icon.pixmap(icon.actualSize(QSize(32, 32)))
                               .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cimsor_szoveg = new TlfcLabel(cimsor);
    cimsor_szoveg->setObjectName(QStringLiteral("cimsor_szoveg"));
    cimsor_szoveg->SetTag(30307);
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(28);
    f.setBold(true);
    cimsor_szoveg->setFont(f);
    cimsor_verzio = new TlfcButton(cimsor);
    cimsor_verzio->setObjectName(QStringLiteral("cimsor_verzio"));
    cimsor_verzio->SetBorders(false);
    cimsor_verzio->setCursor(Qt::PointingHandCursor);
    QFont bold = cimsor_verzio->font();
    bold.setBold(true);
    cimsor_verzio->setFont(bold);
    TlfcFileVersionInfo info;
    ReadOwnVersionInfo(info);
    // The caption is "v" followed by FileVersion, as ReadOwnVersionInfo filled it into info.
    cimsor_verzio->SetCaption(QStringLiteral("v") + info.FileVersion);
    cimsor_logo = new QLabel(cimsor);
    cimsor_logo->setObjectName(QStringLiteral("cimsor_logo"));
    cimsor_logo->setPixmap(logo());
    v1 = new TlfcPanel(ablak);
    v1->setObjectName(QStringLiteral("v1"));
    v1->SetBorders(TlfcBorders(TlfcBorder::bTop) | TlfcBorder::bBottom);
    verzio_ = new TlfcPanel(ablak);
    verzio_->setObjectName(QStringLiteral("verzio_"));
    // The panel and the browser both start hidden, and cimsor_verzioClick only ever changes them
    // as a pair.
    verzio_->hide();
    verzio = new QTextBrowser(verzio_);
    verzio->setObjectName(QStringLiteral("verzio"));
    verzio->setFrameShape(QFrame::NoFrame);
    verzio->hide();
    RtfReader::readFile(programText(), verzio->document());
    connect(cimsor_verzio, &TlfcButton::OnClick, this, &T_nevjegy::cimsor_verzioClick);
}

void T_nevjegy::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ablak->setGeometry(rect());
    // Worked example: a width of 1000 gives w = 600 and x = 200, while a width of 400 gives w =
    // 384 and x = 8, which keeps an 8-pixel margin on each side.
    const int w = std::min(600, width() - 16);
    const int x = (width() - w) / 2;
    cimsor->setGeometry(x, 8, w, 47);
    cimsor_ikon->setGeometry(8, 7, 32, 32);
    // The name label stops 130 pixels short of the band's right edge, which leaves room for the
    // 120-pixel logo placed at w − 126.
    cimsor_szoveg->setGeometry(48, 4, w - 48 - 130, 26);
    cimsor_verzio->setGeometry(48, 28, 70, 17);
    cimsor_logo->setGeometry(w - 126, 5, 120, 36);
    v1->setGeometry(x, 58, w, 5);
    // The text panel is at most 250 pixels tall and, on short windows, ends 8 pixels above the
    // bottom. The browser sits 3 pixels inside it.
    verzio_->setGeometry(x, 66, w, std::min(250, height() - 74));
    verzio->setGeometry(verzio_->rect().adjusted(3, 3, -3, -3));
}

void T_nevjegy::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ablak_megjelenese();
}

void T_nevjegy::ablak_megjelenese() {
    const ColorValue white = FromQColor(Qt::white), navy = FromQColor(kNavy);
    ablak->SetColorBackground(white);
    cimsor->SetColorBackground(white);
    cimsor->SetColorBorder(navy);
    v1->SetColorBackground(white);
    verzio_->SetColorBackground(white);
    cimsor_szoveg->SetColorBackground(white);
    cimsor_verzio->SetColorBackground(white);
    cimsor_verzio->SetColorFocused(white);
    cimsor_verzio->SetColorBorder(white);
    // WindowText and ButtonText are both set on both widgets, so the text is navy whichever role
    // each widget paints with.
    for (QWidget* w : {static_cast<QWidget*>(cimsor_szoveg), static_cast<QWidget*>(cimsor_verzio)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, kNavy);
        pal.setColor(QPalette::ButtonText, kNavy);
        w->setPalette(pal);
    }
}

void T_nevjegy::cimsor_verzioClick() {
    // The new state is taken from the panel alone and applied to both widgets.
    const bool show = !verzio_->isVisible();
    verzio_->setVisible(show);
    verzio->setVisible(show);
}
