/*
 * Routes every message through one global presenter pointer. Without a presenter, the text is
 * printed to stderr and the answer is false. ScriptedMessages puts itself in place of the current
 * presenter for its lifetime and records each message before answering from its queue.
 */
#include "services/lfcDialogs.h"

#include "services/nyelv_rutinok.h"

#include <cstdio>

namespace {

MessagePresenter* g_presenter = nullptr;

bool show(const TShownMessage& message) {
    if (g_presenter) return g_presenter->Present(message);
    std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    return false;
}

} // namespace

void SetMessagePresenter(MessagePresenter* presenter) {
    g_presenter = presenter;
}
MessagePresenter* CurrentMessagePresenter() {
    return g_presenter;
}

bool ShowMessageText(const QString& text, TMessageKind kind) {
    return show({0, text, kind});
}

bool ShowMessageNumber(int number, TMessageKind kind) {
    return show({number, GetLanguageText(number), kind});
}

bool ShowMessageNumber(int number, const QString& detail, TMessageKind kind) {
    const QString text = GetLanguageText(number);
    // The detail goes below the language text after one blank line; an empty detail leaves the
    // text alone.
    return show({number, detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail, kind});
}

ScriptedMessages::ScriptedMessages() : previous_(CurrentMessagePresenter()) {
    SetMessagePresenter(this);
}

ScriptedMessages::~ScriptedMessages() {
    // The previous presenter is restored only if this object is still installed, so a presenter
    // installed later is not overwritten.
    if (CurrentMessagePresenter() == this) SetMessagePresenter(previous_);
}

bool ScriptedMessages::Present(const TShownMessage& message) {
    // The message is recorded even when no answer is queued, and the answer is then No.
    shown.push_back(message);
    if (answers_.empty()) return false;
    const bool a = answers_.front();
    answers_.pop_front();
    return a;
}
