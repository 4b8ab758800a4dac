#pragma once
#include "DataModuleFixture.h"
#include "controls/TlfcButton.h"
#include "controls/lfcModal.h"
#include "engine/db/Query.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QTest>
#include <memory>
#include <type_traits>

// One screen over the data module on a fresh program folder, in Hungarian, driven by object name; messages
// are answered by the scripted presenter and modal windows by the test's handler.
template <typename Screen> class ScreenFixture : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
    }
    void TearDown() override {
        SetModalHandler({});
        screen.reset();
        DataModuleFixture::TearDown();
    }
    // How the screen is made; a screen built from a description overrides it.
    virtual std::unique_ptr<Screen> create() {
        if constexpr (std::is_constructible_v<Screen, T_adatmodul&>) return std::make_unique<Screen>(*dm);
        else return nullptr;
    }
    // Opens the cursors, then creates and shows the screen at the main window's size.
    void start() {
        open();
        screen = create();
        screen->resize(628, 395);
        TranslateForm(screen.get());
        screen->show();
        screen->idozito_esemeny();
    }
    template <typename T = QWidget> T* w(const char* name) {
        T* found = screen->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) {
        screen->idozito_esemeny();
        w<TlfcButton>(name)->Click();
        screen->idozito_esemeny();
    }
    bool enabled(const char* name) {
        screen->idozito_esemeny();
        return w(name)->isEnabled();
    }
    void type(const char* name, const QString& text) {
        QWidget* target = w(name);
        target->setFocus();
        QTest::keyClicks(target, text);
    }
    qint64 count(const QString& from) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }
    int lastNumber() const { return messages.shown.empty() ? -1 : messages.shown.back().number; }

    ScriptedMessages messages;
    std::unique_ptr<Screen> screen;
};
