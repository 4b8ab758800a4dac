#pragma once
#include "services/lfcDialogs.h"

// Shows ShowMessageText's messages in a new TlfcMessageDialog each time; the program installs it with
// SetMessagePresenter.
class TlfcMessagePresenter : public MessagePresenter {
public:
    bool Present(const TShownMessage& message) override;
};
