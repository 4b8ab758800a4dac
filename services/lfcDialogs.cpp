#include "services/lfcDialogs.h"

#include "services/nyelv_rutinok.h"

#include <cstdio>

namespace {
MessagePresenter* g_presenter = nullptr;
}

void SetMessagePresenter(MessagePresenter* presenter) { g_presenter = presenter; }
MessagePresenter* CurrentMessagePresenter() { return g_presenter; }

bool ShowMessageText(const QString& text, TMessageKind kind) {
    if (g_presenter) return g_presenter->Present(text, kind);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return false;
}

bool ShowMessageNumber(int number, TMessageKind kind) { return ShowMessageText(GetLanguageText(number), kind); }

ScriptedMessages::ScriptedMessages() : previous_(CurrentMessagePresenter()) { SetMessagePresenter(this); }

ScriptedMessages::~ScriptedMessages() {
    if (CurrentMessagePresenter() == this) SetMessagePresenter(previous_);
}

bool ScriptedMessages::Present(const QString& text, TMessageKind kind) {
    shown.push_back({text, kind});
    if (answers_.empty()) return false;
    const bool a = answers_.front();
    answers_.pop_front();
    return a;
}
