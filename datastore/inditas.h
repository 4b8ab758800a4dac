#pragma once
#include <functional>

// The start-up and shutdown steps that belong to the layers above the data store (language, splash,
// screens, translation, colours, first screen, wizard). The data module runs them in its fixed order;
// the program supplies the real ones, tests supply recorders.
class T_inditas {
public:
    virtual ~T_inditas() = default;
    virtual bool LoadStartupLanguage() { return true; }
    virtual int ScreenCount() const { return 0; }
    virtual void ShowSplash(int maximum) { (void)maximum; }
    virtual void StepSplash() {}
    virtual void CloseSplash() {}
    // Creates every screen, calling step() before each one.
    virtual void CreateScreens(const std::function<void()>& step) { (void)step; }
    virtual void TranslateApplication() {}
    virtual void LoadColours() {}
    virtual void ShowScreen(int code) { (void)code; }
    virtual void ShowMainWindow() {}
    virtual void StartWizard() {}
    virtual void StoreColours() {}
    virtual void SaveLanguageChoice() {}
};
