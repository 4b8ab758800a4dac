#pragma once
#include <QString>
#include <QStringList>
#include <deque>

// Numbered and literal messages of the program. The dialog itself is drawn by a presenter that the
// program installs (the themed message dialog); tests install a scripted one that answers at once.
enum class TMessageKind : unsigned char { mkError = 0, mkWarning = 1, mkInformation = 2, mkQuestion = 3 };

// Shows the text modally; true exactly when the user answered Yes (or pressed OK).
bool ShowMessageText(const QString& text, TMessageKind kind);
// The same for the language text of the number.
bool ShowMessageNumber(int number, TMessageKind kind);
// The same with a detail (a file name, the engine's text) on a line below the language text.
bool ShowMessageNumber(int number, const QString& detail, TMessageKind kind);

// A message as it is shown: its number in the language file (0 for a literal text), its text and kind.
struct TShownMessage {
    int number = 0;
    QString text;
    TMessageKind kind = TMessageKind::mkError;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual bool Present(const TShownMessage& message) = 0;
};

// Installs the presenter (not owned); null restores the fallback, which shows nothing and answers No.
void SetMessagePresenter(MessagePresenter* presenter);
MessagePresenter* CurrentMessagePresenter();

// Answers from a queue (No when empty) and records every message shown; installs itself while alive.
class ScriptedMessages : public MessagePresenter {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    void setNextAnswer(bool yes) { answers_.push_back(yes); }
    bool Present(const TShownMessage& message) override;

    std::deque<TShownMessage> shown;

private:
    MessagePresenter* previous_;
    std::deque<bool> answers_;
};
