/*
 * Maps each message kind to the standard box of that kind, with no parent and an empty title. Only
 * a question can return false, when No (the default button) is chosen; a kind outside the switch
 * returns false.
 */
#include "apps/PlainMessages.h"

#include <QMessageBox>

bool PlainMessages::Present(const QString& text, TMessageKind kind) {
    switch (kind) {
    case TMessageKind::mkQuestion:
        return QMessageBox::question(nullptr, QString(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    case TMessageKind::mkError:
        QMessageBox::critical(nullptr, QString(), text);
        return true;
    case TMessageKind::mkWarning:
        QMessageBox::warning(nullptr, QString(), text);
        return true;
    case TMessageKind::mkInformation:
        QMessageBox::information(nullptr, QString(), text);
        return true;
    }
    return false;
}
