/*
 * Language screen built on the shared chooser with a flag slot. Each show lists the languages and
 * marks the current one, and a click on another language loads it.
 */
#include "preferences/nyelvek.h"

#include "controls/TlfcListBox.h"
#include "services/nyelv_rutinok.h"

#include <QFileInfo>
#include <QLabel>

T_nyelvek::T_nyelvek(QWidget* parent)
    : T_valaszto_kepernyo(QStringLiteral("_nyelvek"), 30100, QStringLiteral("nyelvek"), true, parent) {}

void T_nyelvek::ablak_megjelenese() {
    ApplyBandColours();
    QStringList names;
    Languages().ListLanguages(names);
    Fill(names, Languages().LanguageName());
    Refresh();
}

void T_nyelvek::nyelvekClick() {
    QListWidgetItem* item = Lista()->currentItem();
    if (!item || !item->isSelected()) return;
    // Re-translation and LanguageChanged follow only for a different language that ChangeLanguage
    // accepts. Refresh runs either way, so after a failed change the title still names the current
    // language.
    if (item->text() != Languages().LanguageName() && Languages().ChangeLanguage(item->text())) {
        SetDialogTexts();
        SetNumberFormat();
        emit LanguageChanged();
    }
    Refresh();
}

bool T_nyelvek::HasFlag() const { return zaszlo->pixmap().isNull() == false; }

void T_nyelvek::Refresh() {
    zaszlo->clear();
    QListWidgetItem* item = Lista()->currentItem();
    if (item && item->isSelected()) {
        const QString flag = Languages().LanguageFolder() + item->text() + QStringLiteral(".zrz");
        QPixmap picture;
        // The flag is loaded as BMP. Because the slot was cleared first, a missing or unreadable
        // flag leaves it empty.
        if (QFileInfo::exists(flag) && picture.load(flag, "BMP")) zaszlo->setPixmap(picture);
    }
    SetTitle(Languages().LanguageName());
}
