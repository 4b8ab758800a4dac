#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the subset of Rich Text Format that the explanatory texts use into a QTextDocument: paragraphs,
// line breaks and tabs, bold, italic, underline, font size, paragraph alignment, spacing and left indent,
// text colour from the colour table, \'xx escapes in the code page of \ansicpg (Windows-1250 when absent)
// and \uN escapes. Unknown control words, ignorable destinations ({\* ...}), font tables, pictures and other
// destinations are skipped. Damaged input (unbalanced braces, a truncated file, stray bytes) never fails:
// what can be read is shown.
class RtfReader {
public:
    // Replaces the document's content with the text read from the bytes.
    static void read(const QByteArray& rtf, QTextDocument* document);
    // Clears the document and reads the file into it; false when the file cannot be read.
    static bool readFile(const QString& path, QTextDocument* document);
};
