#pragma once
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class T_adatmodul;

// The table of the program's screens: what the menus show, what the Alt keys reach, what ShowScreen does
// with a code, which guards apply and how the start-up creates each screen. Adding a screen is one row.

enum class ScreenKind {
    Hosted, // shown in the main window's host panel
    Modal,  // a window over the main window; the hosted screen returns when it closes
    Action, // runs something (the wizard); the hosted screen stays
};

struct ScreenEntry {
    int code;
    int menu;              // 0-3, left to right
    const char* menuItem;  // object name of the menu item; its last two characters are the code
    int tag;               // text number of the menu item
    const char* separator; // a separator line placed above the item, or nullptr
    ScreenKind kind;
    bool needsCompany;
    bool needsVehicle;
    int altDigit; // Alt + this digit of the main row shows the screen; -1 for none
    // Creates the screen at start-up; empty while the screen does not exist yet.
    std::function<QWidget*(T_adatmodul&)> create;
};

struct MenuEntry {
    const char* name;  // the sliding panel
    int x;             // left edge in the window
    int openHeight;    // height when open
    const char* title; // the title label at the bottom
    int titleTag;
};

const std::vector<ScreenEntry>& ScreenTable();
const std::vector<MenuEntry>& MenuTable();
// The row of a code, or nullptr.
const ScreenEntry* FindScreen(int code);
// The code Alt + a digit key (Qt::Key_0 ... Qt::Key_9) shows, or 0.
int ShortcutCode(int key);
