#pragma once
#include <QDialog>
#include <functional>

// Every modal window of the program opens through here, so a test can answer it without a modal loop:
// with a handler set, the handler gets the shown dialog instead of its event loop and returns its result.
// Each time, before it shows, the window is centred (PlaceModal).
int RunModal(QDialog& dialog);
void SetModalHandler(std::function<int(QDialog&)> handler);

// Centres a window on the window it belongs to (its parent's window: the main window), or on the desktop
// when it belongs to none that shows, or when it is marked with CentreOnDesktop. Run at every showing, so a
// window made before the main window was laid out, or shown again after the main window moved, still
// comes up over it.
void PlaceModal(QWidget& dialog);
// Marks a window that its layout centres on the desktop rather than on the main window.
void CentreOnDesktop(QWidget& dialog);
