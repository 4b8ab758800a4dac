// Checks of the delivered language files (filled in below).
