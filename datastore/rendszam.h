#pragma once
#include <QString>

// Registration plates as users type them and as they are stored.

// The stored form of a plate as a user may type it: letters upper-cased, spaces and hyphens set where the
// form has them, so "abc 123" becomes "ABC-123" and "aa-cd-123" becomes "AA CD-123". Three letters and
// three digits, or four letters and three digits, in any spacing; empty for anything else (a letter
// outside A-Z, a digit too few).
QString CanonicalPlate(const QString& typed);
// The plate to look a stored vehicle up by: the stored form of what was typed, or the text as it is when it
// has none (a plate kept from before the forms were checked).
QString PlateToFind(const QString& typed);
