#include "DataModuleFixture.h"
#include "WindowKeys.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/lfcModal.h"
#include "engine/db/DataSource.h"
#include "engine/db/Table.h"
#include "mainwindow/kepernyok.h"
#include "screens/torzs_kepernyo.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QScreen>
#include <memory>

// Every drop-down of every screen of the table of screens, found by type, answers the keys of an open list
// the same way: Tab and Shift+Tab take the marked item and move on as from the closed list, Enter takes it and
// stays, Esc brings back the value the list opened on and leaves the window open, and a key typed after Tab
// reaches the next input.

namespace {

// Counts the key presses that reach a widget.
struct KeySpy : QObject {
    QStringList texts;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) texts << static_cast<QKeyEvent*>(event)->text();
        return false;
    }
};

// One drop-down as the test drives it: how to mark an item in its list, what it holds, whether its list is
// open.
class DropDown {
public:
    explicit DropDown(QWidget* input) : input_(input) {}
    virtual ~DropDown() = default;
    QWidget* Input() const { return input_; }
    // False when the drop-down cannot take a value now (nothing to list, a cursor that cannot be edited).
    virtual bool Usable() const = 0;
    // Opens the list with the keyboard and marks an item other than the one held; returns its value as
    // Value() gives it, or an empty string when there is none.
    virtual QString MarkAnother() = 0;
    // What the input holds and, when bound, what the field holds, as the same text.
    virtual QString Value() const = 0;
    virtual QString Stored() const = 0;
    virtual bool ListOpen() const = 0;

protected:
    QWidget* input_;
};

QString fieldText(QWidget* input) {
    auto* data = dynamic_cast<TlfcDataControl*>(input);
    return data && data->Bound() ? data->FieldText() : QString();
}

bool editable(QWidget* input) {
    auto* data = dynamic_cast<TlfcDataControl*>(input);
    return !data || !data->Bound() || data->CanModify();
}

class LookupDropDown : public DropDown {
public:
    using DropDown::DropDown;
    TlfcwwDBLookupCombo* c() const { return static_cast<TlfcwwDBLookupCombo*>(input_); }
    bool Usable() const override { return !c()->isReadOnly() && editable(c()) && c()->ListRowCount() > 1; }
    QString MarkAnother() override {
        const QString held = c()->text();
        for (int row = 0; row < c()->ListRowCount(); ++row) {
            const QString v = c()->ListValue(row);
            const QString prefix = v.left(2);
            if (v.isEmpty() || v.compare(held, Qt::CaseInsensitive) == 0 || c()->FindPrefix(prefix) != row)
                continue;
            TypeKeys(c(), prefix);
            return v;
        }
        return {};
    }
    QString Value() const override { return c()->text(); }
    QString Stored() const override { return c()->Bound() ? fieldText(c()) : c()->text(); }
    bool ListOpen() const override { return c()->PopupVisible(); }
};

class ComboDropDown : public DropDown {
public:
    using DropDown::DropDown;
    TlfcComboBox* c() const { return static_cast<TlfcComboBox*>(input_); }
    bool Usable() const override { return editable(c()) && c()->count() > 1; }
    QString MarkAnother() override {
        PressKey(c(), Qt::Key_F4);
        for (int i = 0; i < c()->count(); ++i) {
            const QString t = c()->itemText(i);
            if (i == c()->currentIndex() || t.isEmpty()) continue;
            for (int n = 1; n <= t.size(); ++n) { // the shortest prefix only this item has
                int same = 0;
                for (int j = 0; j < c()->count(); ++j)
                    if (c()->itemText(j).startsWith(t.left(n), Qt::CaseInsensitive)) ++same;
                if (same != 1) continue;
                TypeKeys(c(), t.left(n));
                return t;
            }
        }
        return {};
    }
    QString Value() const override { return c()->currentText(); }
    QString Stored() const override {
        auto* bound = qobject_cast<TlfcwwDBComboBox*>(c());
        if (!bound || !bound->Bound()) return c()->currentText();
        return bound->TextOfValue(db::Record::toText(bound->FieldValue()));
    }
    bool ListOpen() const override { return c()->view()->isVisible(); }
};

class DateDropDown : public DropDown {
public:
    using DropDown::DropDown;
    TlfcwwDBDateTimePicker* c() const { return static_cast<TlfcwwDBDateTimePicker*>(input_); }
    bool Usable() const override { return !c()->isReadOnly() && editable(c()); }
    QString MarkAnother() override {
        PressKey(c(), Qt::Key_F4);
        PressKey(c(), Qt::Key_Right); // the next day in the calendar
        return c()->Calendar()->selectedDate().toString(Qt::ISODate);
    }
    QString Value() const override { return c()->Date().toString(Qt::ISODate); }
    QString Stored() const override {
        if (!c()->Bound()) return Value();
        return db::Record::toDate(c()->FieldValue()).toString(Qt::ISODate);
    }
    bool ListOpen() const override { return c()->PopupVisible(); }
};

// Every drop-down of a window, by type; a drop-down of a kind the test does not know fails the test, so a
// new kind gets its driver here.
std::vector<std::unique_ptr<DropDown>> DropDownsOf(QWidget* window) {
    std::vector<std::unique_ptr<DropDown>> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<TlfcwwDBLookupCombo*>(w))
            found.push_back(std::make_unique<LookupDropDown>(l));
        else if (auto* d = qobject_cast<TlfcwwDBDateTimePicker*>(w))
            found.push_back(std::make_unique<DateDropDown>(d));
        else if (auto* c = qobject_cast<TlfcComboBox*>(w))
            found.push_back(std::make_unique<ComboDropDown>(c));
        else
            EXPECT_EQ(qobject_cast<TlfcDropDownEdit*>(w), nullptr)
                << "a drop-down the test cannot drive: " << w->metaObject()->className();
    }
    return found;
}

} // namespace

class DropDowns : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
        SetModalHandler([](QDialog& d) { return d.result(); });
        noSettlements();
        sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', "
            "'Győr-Moson-Sopron'), ('Gyula', 'Békés'), ('Tata', 'Komárom-Esztergom'), ('Ács', "
            "'Komárom-Esztergom')");
        sql("INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES ('12345676-1-42', "
            "'Első "
            "Kft', 1011, 'Budapest', 'Fő utca 1')");
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_uzemanyag) VALUES ('12345676-1-42', "
            "'ABC-123', 2)");
        sql("INSERT INTO soforok (s_c_adoszam, s_nev, s_telepules) VALUES ('12345676-1-42', 'Kovács', "
            "'Budapest')");
        sql("INSERT INTO uticelok (u_c_adoszam, u_cel, u_telepules) VALUES ('12345676-1-42', 'Gyár', "
            "'Tata')");
        sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('12345676-1-42', 'Budapest')");
        sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_EN91) VALUES ('2024-01-01', '2024-12-31', 500)");
        sql("INSERT INTO naptar (na_datum, na_tipus) VALUES ('2024-05-01', 1)");
    }
    void TearDown() override {
        SetModalHandler({});
        DataModuleFixture::TearDown();
    }

    static void tick(QWidget* screen) {
        if (auto* t = dynamic_cast<T_torzs_kepernyo*>(screen)) t->idozito_esemeny();
    }
    // The screen's enabling runs only at the test's ticks, so every case meets the screen as its Tab
    // neighbours were found (a timer tick between two keys on a busy machine would move them).
    static void stopEnablingTimer(QWidget* screen) {
        struct Access : T_torzs_kepernyo {
            static QTimer& timer(T_torzs_kepernyo& s) { return s.*(&Access::idozito); }
        };
        if (auto* t = dynamic_cast<T_torzs_kepernyo*>(screen)) Access::timer(*t).stop();
    }
    // Where Tab (or Shift+Tab) goes from the input with its list closed.
    static QWidget* neighbour(QWidget* input, bool forward) {
        input->setFocus(Qt::TabFocusReason);
        PressKey(input, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                 forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* to = QApplication::focusWidget();
        input->setFocus(Qt::TabFocusReason);
        return to;
    }
    // Leaves the drop-down's cursor as it was before a case.
    static void undo(QWidget* input) {
        auto* data = dynamic_cast<TlfcDataControl*>(input);
        if (data && data->Bound() && data->DataSource()->table()) {
            db::Table* t = data->DataSource()->table();
            if (t->state() == db::State::Edit || t->state() == db::State::Insert) t->cancel();
        }
    }

    // The cases of one drop-down; the number of cases that ran.
    int check(QWidget* screen, DropDown& d) {
        QWidget* input = d.Input();
        const QString name = input->objectName();
        QWidget* next = neighbour(input, true);
        QWidget* previous = neighbour(input, false);
        EXPECT_NE(next, nullptr) << name.toStdString();
        if (!next || !previous) return 0;

        struct Case {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool takes;
            QWidget* focus;
        };
        const Case cases[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier, true, next},
                              {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true, previous},
                              {"Enter", Qt::Key_Return, Qt::NoModifier, true, input},
                              {"Esc", Qt::Key_Escape, Qt::NoModifier, false, input}};
        int ran = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + name.toStdString());
            tick(screen);
            input->setFocus(Qt::TabFocusReason);
            const QString before = d.Value();
            const QString marked = d.MarkAnother();
            if (marked.isEmpty()) {
                ADD_FAILURE() << "no other item to mark";
                return ran;
            }
            EXPECT_TRUE(d.ListOpen());
            PressKey(input, c.key, c.modifiers);
            EXPECT_FALSE(d.ListOpen());
            EXPECT_EQ(d.Value(), c.takes ? marked : before);
            EXPECT_EQ(d.Stored(), c.takes ? marked : before);
            EXPECT_EQ(QApplication::focusWidget(), c.focus);
            EXPECT_TRUE(screen->isVisible()); // Esc closed the list, not the window
            if (c.key == Qt::Key_Tab) {       // the key typed next goes to the next input
                KeySpy spy;
                next->installEventFilter(&spy);
                TypeKeys(input, QStringLiteral("1"));
                next->removeEventFilter(&spy);
                EXPECT_EQ(spy.texts, QStringList{QStringLiteral("1")});
            }
            undo(input);
            ++ran;
        }
        return ran;
    }
};

TEST_F(DropDowns, EveryDropDownOfEveryScreenTakesTabEnterAndEscTheSameWay) {
    open();
    QStringList covered;
    for (const ScreenEntry& e : ScreenTable()) {
        if (!e.create) continue;
        SCOPED_TRACE(e.menuItem);
        std::unique_ptr<QWidget> screen(e.create(*dm));
        screen->resize(628, 395);
        TranslateForm(screen.get());
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        stopEnablingTimer(screen.get());
        tick(screen.get());
        for (const auto& d : DropDownsOf(screen.get())) {
            QWidget* input = d->Input();
            if (!input->isVisibleTo(screen.get()) || !input->isEnabled() || !d->Usable()) continue;
            if (check(screen.get(), *d) == 4) covered << input->objectName();
        }
        screen->hide();
    }
    // the drop-downs this data reaches; a screen's new drop-down joins the sweep by itself
    for (const char* name : {"c_telepules", "g_uzemanyag", "s_telepules", "u_telepules", "a_telepules",
                             "t_megye", "n_ho", "ua_tol"})
        EXPECT_TRUE(covered.contains(QLatin1String(name)))
            << name << " in " << covered.join(' ').toStdString();
}

// A list opens on the screen, as wide as its input at least, even from an input at the screen's edge.
TEST_F(DropDowns, AListOpensInsideTheScreen) {
    open();
    auto screen = std::unique_ptr<QWidget>(FindScreen(11)->create(*dm));
    TranslateForm(screen.get());
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto* place = screen->findChild<TlfcwwDBLookupCombo*>("c_telepules");
    ASSERT_NE(place, nullptr);
    const QRect room = place->screen()->availableGeometry();
    const QPoint corners[] = {{room.left() + 10, room.top() + 10},
                              {room.right() - 60, room.bottom() - 60},
                              {room.left() - 40, room.bottom() - 5}};
    for (const QPoint& at : corners) {
        screen->move(at - place->mapTo(screen.get(), QPoint(0, 0)));
        place->setFocus(Qt::TabFocusReason);
        PressKey(place, Qt::Key_F4);
        ASSERT_TRUE(place->PopupVisible()) << at.x() << "," << at.y();
        const QRect list = place->Popup()->geometry();
        EXPECT_TRUE(room.contains(list)) << at.x() << "," << at.y();
        EXPECT_GE(list.width(), place->width());
        PressKey(place, Qt::Key_Escape);
        EXPECT_FALSE(place->PopupVisible());
    }
}
