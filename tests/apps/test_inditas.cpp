#include "ProgramFolder.h"
#include "apps/ProgramInditas.h"
#include "controls/TlfcButton.h"
#include "controls/lfcModal.h"
#include "datastore/adatmodul.h"
#include "engine/db/Database.h"
#include "mainwindow/zetu.h"
#include "screens/torzs_kepernyo.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"

#include <QDialog>
#include <gtest/gtest.h>

#include "zetu_config.h"

// The trip register's own start-up path on a fresh program folder: the wizard opens over the shown main
// window when there is nothing to register yet, and on screen code 36.
class ProgramStartup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramDir(folder.path());
        SetModalHandler([this](QDialog& d) {
            QWidget* main = steps ? steps->MainWindow() : nullptr;
            shown << d.objectName();
            mainVisible << (main && main->isVisible());
            if (auto* cancel = d.findChild<TlfcButton*>("megsem")) cancel->Click();
            return d.result();
        });
    }
    void TearDown() override {
        SetModalHandler({});
        Languages().FreeLanguageFile();
        CloseSettings();
        SetProgramDir(QString());
    }
    void addCompanyWithVehicle() {
        db::Database d;
        d.setDirectory(folder.dataDir());
        d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
        d.open();
        d.execute("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Ceg')");
        d.execute("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    }
    // Starts the program as its main() does, runs the check, then shuts it down.
    void start(const std::function<void()>& check) {
        T_adatmodul dm;
        ProgramInditas lepesek(dm);
        steps = &lepesek;
        ASSERT_TRUE(dm.Letrehozas(lepesek));
        check();
        steps = nullptr;
        lepesek.DestroyScreens();
        dm.Megszuntetes(lepesek);
    }

    ProgramFolder folder;
    ScriptedMessages messages;
    ProgramInditas* steps = nullptr;
    QStringList shown;
    QList<bool> mainVisible;
};

TEST_F(ProgramStartup, TheDeliveredEmptyFolderOpensTheWizardOverTheShownMainWindow) {
    start([this] {
        EXPECT_EQ(shown, QStringList{"_varazslo"}); // its welcome page, cancelled
        EXPECT_EQ(mainVisible, QList<bool>{true});
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartup, ACompanyWithAVehicleStartsWithoutTheWizardAndCode36OpensIt) {
    addCompanyWithVehicle();
    start([this] {
        EXPECT_TRUE(shown.isEmpty());
        steps->MainWindow()->ShowScreen(36);
        EXPECT_EQ(shown, QStringList{"_varazslo"});
    });
}

// Every Print button reaches its window: the register and master-data print windows made at start-up, the
// lists straight to the preview; after shutdown the buttons reach nothing.
TEST_F(ProgramStartup, PrintButtonsReachTheirWindows) {
    addCompanyWithVehicle();
    start([this] {
        PrintRegister();
        PrintMasterData(13);
        PrintList(ListPrintout::FuelPrices);
        PrintList(ListPrintout::CalendarYear, 2026);
        EXPECT_EQ(shown, (QStringList{"_nyilvantartas_nyomtatas", "_torzsadatok_nyomtatas", "TARPreviewDialog",
                                      "TARPreviewDialog"}));
    });
    shown.clear();
    PrintRegister();
    PrintMasterData(1);
    PrintList(ListPrintout::FuelPrices);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}
