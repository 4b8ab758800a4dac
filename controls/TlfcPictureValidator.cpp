/*
 * Turns the mask into slots, one for each character of a full text, then walks the typed input
 * against them. Along the way it fills in literals, upper-cases letters where the mask asks for it
 * and moves the cursor past inserted literals.
 */
#include "controls/TlfcPictureValidator.h"

TlfcPictureValidator::TlfcPictureValidator(const QString& mask, QObject* parent) : QValidator(parent) {
    SetMask(mask);
}

void TlfcPictureValidator::SetMask(const QString& mask) {
    mask_ = mask;
    slots_.clear();
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == ';' && i + 1 < mask.size()) {
            // ";x" makes x a literal. A ';' at the very end has nothing after it, so it falls to
            // the last branch and stands as a literal ';' itself.
            slots_.push_back({QChar(), mask[++i]});
        } else if (QStringLiteral("#?&@!").contains(c)) {
            slots_.push_back({c, QChar()});
        } else {
            slots_.push_back({QChar(), c});
        }
    }
    emit changed();
}

bool TlfcPictureValidator::Fits(QChar kind, QChar c) {
    switch (kind.unicode()) {
    case '#':
        return c.isDigit();
    case '?':
    case '&':
        return c.isLetter();
    default:
        // '@' and '!' take any character that is not null.
        return !c.isNull();
    }
}

QChar TlfcPictureValidator::Shape(QChar kind, QChar c) {
    return kind == '&' || kind == '!' ? c.toUpper() : c;
}

QValidator::State TlfcPictureValidator::validate(QString& input, int& pos) const {
    if (slots_.isEmpty()) return Acceptable;
    QString out;
    int newPos = pos;
    int slot = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (slot >= slots_.size()) return Invalid;
        // A typed literal that matches its own slot is kept as typed, and no filling happens.
        if (slots_[slot].kind.isNull() && c == slots_[slot].literal) {
            out += c;
            ++slot;
            continue;
        }
        // fill in the literals that stand before the next input position
        while (slot < slots_.size() && slots_[slot].kind.isNull()) {
            out += slots_[slot].literal;
            // Only literals inserted before the cursor push it right. For example, under "##-#"
            // the input "123" with pos 3 inserts '-' before index 2, giving "12-3" with pos 4.
            if (i < pos) ++newPos;
            ++slot;
        }
        if (slot >= slots_.size() || !Fits(slots_[slot].kind, c)) return Invalid;
        out += Shape(slots_[slot].kind, c);
        ++slot;
    }
    input = out;
    pos = qBound(0, newPos, int(out.size()));
    // Trailing literals are not filled, so "12" under "##-#" stays Intermediate until the next
    // digit comes.
    return out.isEmpty() || slot == slots_.size() ? Acceptable : Intermediate;
}
