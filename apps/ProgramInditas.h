#pragma once
#include "datastore/inditas.h"

#include <QWidget>
#include <memory>
#include <vector>

class T_adatmodul;
class T_varazslok;
class T_zetu;

// The trip register's own start-up steps: language, splash, screens, translation, colours, first screen.
class ProgramInditas : public T_inditas {
public:
    explicit ProgramInditas(T_adatmodul& dm);
    ~ProgramInditas() override;
    bool LoadStartupLanguage() override;
    int ScreenCount() const override;
    void ShowSplash(int maximum) override;
    void StepSplash() override;
    void CloseSplash() override;
    void CreateScreens(const std::function<void()>& step) override;
    void TranslateApplication() override;
    void LoadColours() override;
    void ShowScreen(int code) override;
    void ShowMainWindow() override;
    // Runs the setup wizard over the main window; its pages are made on the first run and kept.
    void StartWizard() override;
    void StoreColours() override;
    void SaveLanguageChoice() override;

    T_zetu* MainWindow() const { return zetu_; }
    // The setup wizard, its pages made on first use.
    T_varazslok& Wizard();
    // Destroys the screens in reverse order of creation (before the data module goes).
    void DestroyScreens();

private:
    T_adatmodul& dm_;
    std::vector<std::unique_ptr<QWidget>> screens_; // in order of creation, the main window first
    T_zetu* zetu_ = nullptr;
    std::unique_ptr<T_varazslok> varazslok_; // its pages are the main window's children: destroyed first
};
