/*
 * Carries out the start-up steps that the data module drives, mostly by forwarding to free
 * routines for language, splash, colours and translation. CreateScreens builds the main window
 * first. It then makes one screen for each table entry that has a create function and registers it
 * with the main window by its code. Last come the two print windows and the print handlers that
 * capture them. Every window lives in screens_ in creation order. DestroyScreens clears the
 * handlers and the wizard, then pops the windows from the back, so the main window goes last.
 */
#include "apps/ProgramInditas.h"

#include "controls/lfcModal.h"
#include "datastore/konstansok.h"
#include "datastore/splash.h"
#include "mainwindow/kepernyok.h"
#include "mainwindow/zetu.h"
#include "reports/nyilvantartas_nyomtatas.h"
#include "reports/nyomtatas_futtatas.h"
#include "reports/torzsadatok_nyomtatas.h"
#include "screens/torzs_kepernyo.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"
#include "wizard/varazslok.h"

#include <QApplication>

ProgramInditas::ProgramInditas(T_adatmodul& dm) : dm_(dm) {}

ProgramInditas::~ProgramInditas() { DestroyScreens(); }

bool ProgramInditas::LoadStartupLanguage() { return ::LoadStartupLanguage(); }

int ProgramInditas::ScreenCount() const {
    // Matches the step() calls in CreateScreens: one for the main window plus one per entry with a
    // create function, so the splash ends exactly full.
    int count = 1; // the main window
    for (const ScreenEntry& e : ScreenTable())
        if (e.create) ++count;
    return count;
}

void ProgramInditas::ShowSplash(int maximum) { ::ShowSplash(maximum); }
void ProgramInditas::StepSplash() { ::StepSplash(); }
void ProgramInditas::CloseSplash() { ::CloseSplash(); }

void ProgramInditas::CreateScreens(const std::function<void()>& step) {
    step();
    auto zetu = std::make_unique<T_zetu>(dm_);
    zetu_ = zetu.get();
    zetu_->onStartWizard = [this] { StartWizard(); };
    screens_.push_back(std::move(zetu));
    for (const ScreenEntry& e : ScreenTable()) {
        if (!e.create) continue;
        step();
        std::unique_ptr<QWidget> screen(e.create(dm_));
        zetu_->RegisterScreen(e.code, screen.get());
        screens_.push_back(std::move(screen));
    }
    // The two print windows, reused by every Print button, and the lists printed without a window.
    auto nyilvantartas = std::make_unique<T_nyilvantartas_nyomtatas>(dm_, zetu_);
    auto torzsadatok = std::make_unique<T_torzsadatok_nyomtatas>(dm_, zetu_);
    // The handlers hold raw pointers to windows owned by screens_. DestroyScreens empties the
    // handlers before it pops those windows, so no handler is left pointing at a destroyed window.
    SetRegisterPrintHandler([w = nyilvantartas.get()] { RunModal(*w); });
    SetMasterDataPrintHandler([w = torzsadatok.get()](int preset) { w->torzsadatok_nyomtatasa(preset); });
    SetListPrintHandler([this](ListPrintout list, int year) { ListaNyomtatasa(dm_, list, year, zetu_); });
    SetRefuellingPrintHandler([this](int year, int month) { TankolasokNyomtatasa(dm_, year, month, zetu_); });
    screens_.push_back(std::move(nyilvantartas));
    screens_.push_back(std::move(torzsadatok));
}

void ProgramInditas::TranslateApplication() {
    QObjectList windows;
    for (const auto& s : screens_) windows << s.get();
    ::TranslateApplication(windows);
}

void ProgramInditas::LoadColours() { LoadColorScheme(); }

void ProgramInditas::ShowScreen(int code) {
    // Does nothing before CreateScreens or after DestroyScreens, while zetu_ is null.
    if (zetu_) zetu_->ShowScreen(code);
}

void ProgramInditas::ShowMainWindow() {
    if (zetu_) zetu_->show();
}

T_varazslok& ProgramInditas::Wizard() {
    // The wizard receives zetu_ as it is at first use. Made before CreateScreens, it would get a
    // null main window and keep it.
    if (!varazslok_) varazslok_ = std::make_unique<T_varazslok>(dm_, zetu_);
    return *varazslok_;
}

void ProgramInditas::StartWizard() { Wizard().RunSetupWizard(); }

void ProgramInditas::StoreColours() { SaveColorScheme(); }

void ProgramInditas::SaveLanguageChoice() { ::SaveLanguageChoice(); }

void ProgramInditas::DestroyScreens() {
    SetRegisterPrintHandler({});
    SetMasterDataPrintHandler({});
    SetListPrintHandler({});
    SetRefuellingPrintHandler({});
    varazslok_.reset();
    while (!screens_.empty()) {
        // Clearing zetu_ as its owner is popped keeps MainWindow, ShowScreen and ShowMainWindow
        // from reaching a destroyed window.
        if (screens_.back().get() == zetu_) zetu_ = nullptr;
        screens_.pop_back();
    }
}
