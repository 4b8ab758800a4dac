#pragma once
#include <QValidator>

// Checks and shapes what is typed into an edit against a picture mask, one character a position:
//   #  a digit            ?  a letter          &  a letter, turned to upper case
//   @  any character      !  any character, turned to upper case
//   ;x the character x as it stands; every other character stands as it is (a literal).
// Literals are filled in when the next character is typed ("12345678" then "9" reads "12345678-9" under
// "########-#-##"); typing a literal where it belongs is accepted too. A partly typed text is Intermediate,
// a full one and an empty one Acceptable; anything that does not fit is Invalid.
class TlfcPictureValidator : public QValidator {
    Q_OBJECT

public:
    explicit TlfcPictureValidator(const QString& mask, QObject* parent = nullptr);

    const QString& Mask() const { return mask_; }
    void SetMask(const QString& mask);
    // The number of characters a full text has.
    int Length() const { return int(slots_.size()); }

    State validate(QString& input, int& pos) const override;

private:
    struct Slot {
        QChar kind; // one of "#?&@!", or 0 for a literal
        QChar literal;
    };
    static bool Fits(QChar kind, QChar c);
    static QChar Shape(QChar kind, QChar c);

    QString mask_;
    QList<Slot> slots_;
};
