#pragma once
#include <QByteArray>
#include <QString>

namespace ini {

// Decoding of the system's text files (settings, language and colour-scheme files): UTF-8 when the bytes
// are valid UTF-8 (a leading byte order mark is dropped), otherwise the Central European code page
// Windows-1250 of older files.
class TextCodec {
public:
    static QString decodeSystemText(const QByteArray& bytes);
    static bool hasUtf8Bom(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }
};

} // namespace ini
