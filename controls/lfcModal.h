#pragma once
#include <QDialog>
#include <functional>

// Every modal window of the program opens through here, so a test can answer it without a modal loop:
// with a handler set, the handler gets the shown dialog instead of its event loop and returns its result.
int RunModal(QDialog& dialog);
void SetModalHandler(std::function<int(QDialog&)> handler);
