#pragma once
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;
class TlfcPanel;
class TlfcSecretPanel;

// The main window: a themed frame with four sliding menus, a panel hosting one screen at a time and a
// footer with the hint of the control under the mouse. Screens are reached by their two-digit codes.
class T_zetu : public QWidget {
    Q_OBJECT
public:
    explicit T_zetu(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_zetu() override;

    // A screen created at start-up makes itself reachable by its code (the table of screens says how it
    // is shown).
    void RegisterScreen(int code, QWidget* screen);
    void ShowScreen(int code);
    void SetMainCaption(const QString& text);
    // Starts the setup wizard (code 36); the hosted screen stays.
    std::function<void()> onStartWizard;

    QWidget* HostedScreen() const;
    TlfcFormPanel* Ablak() const { return ablak; }
    QString Caption() const;
    TlfcSecretPanel* Menu(int index) const { return menus_[size_t(index)]; }
    QLabel* Lablec() const { return lablecSzoveg; }
    // The menu enabling of the 25 ms timer, callable at once.
    void idozito_esemeny();

public slots:
    void ApplyMenuColours();
    // The sliding menus' step in pixels per tick (the settings screen's menu speed).
    void SetMenuStep(int step);
    // After a language change: every screen, the menus and the caption take the new texts.
    void RetranslateScreens();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TlfcSecretPanel* addMenu(const QString& name, int x, int openHeight);
    TlfcButton* addItem(TlfcSecretPanel* menu, const QString& name, int tag);
    void addSeparator(TlfcSecretPanel* menu, const QString& name);
    void addTitle(TlfcSecretPanel* menu, const QString& name, int tag);
    bool hasCompany() const;
    bool hasVehicle() const;
    void menuk();
    void layoutInside();
    // True when the key was one of the Alt shortcuts (it is then consumed).
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    T_adatmodul& dm_;
    TlfcFormPanel* ablak;
    TlfcPanel* szerkeszto;
    TlfcPanel* lablec;
    QLabel* lablecSzoveg;
    std::array<TlfcSecretPanel*, 4> menus_{};
    // The items the 25 ms timer enables: by a company, and by a vehicle of it.
    std::vector<TlfcButton*> companyItems_;
    std::vector<TlfcButton*> vehicleItems_;
    QHash<TlfcSecretPanel*, int> nextItemY_;
    QHash<int, QPointer<QWidget>> screens_;
    QTimer idozito;
};
