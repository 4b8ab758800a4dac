#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Keys as the keyboard sends them: to a window, which hands them to its open pop-up list, or else to the
// input that has the focus. (A key sent straight to an input would pass by an open list.)
inline QWindow* KeyWindow(QWidget* any) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    return any->window()->windowHandle();
}
inline void PressKey(QWidget* any, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyWindow(any), key, modifiers);
}
inline void TypeKeys(QWidget* any, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, KeyWindow(any), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}
