#include "controls/lfcModal.h"

namespace {
std::function<int(QDialog&)>& handler() {
    static std::function<int(QDialog&)> h;
    return h;
}
} // namespace

int RunModal(QDialog& dialog) {
    if (!handler()) return dialog.exec();
    dialog.show();
    const int result = handler()(dialog);
    dialog.hide();
    return result;
}

void SetModalHandler(std::function<int(QDialog&)> handler_) { handler() = std::move(handler_); }
