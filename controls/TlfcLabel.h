/*
 * Declares the themed label; its two colours and tag are Qt properties, so they can be read and
 * written by name through the meta-object system.
 */
#pragma once
#include "controls/TlfcComponent.h"

#include <QLabel>

// A bold label filled with ColorBackground, its text in ColorBorder.
class TlfcLabel : public QLabel, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TlfcLabel(QWidget* parent = nullptr);
    explicit TlfcLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void ColorChanged(int index) override;
};
