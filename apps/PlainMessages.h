#pragma once
#include "services/lfcDialogs.h"

// Shows messages in a standard message box (until the themed dialog takes over).
class PlainMessages : public MessagePresenter {
public:
    bool Present(const QString& text, TMessageKind kind) override;
};
