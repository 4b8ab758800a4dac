#pragma once
#include <QByteArray>
#include <QString>

namespace ini {

// Decoding of the system's text files (settings, language and colour-scheme files). A leading byte order
// mark decides the encoding (UTF-8, UTF-16 little or big endian, as Windows editors save them) and is
// dropped; without one the text is UTF-8 when the bytes are valid UTF-8, otherwise the Central European
// code page Windows-1250 of older files.
class TextCodec {
public:
    enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

    static QString decodeSystemText(const QByteArray& bytes);
    static ByteOrderMark byteOrderMark(const QByteArray& bytes);
    static bool hasUtf8Bom(const QByteArray& bytes) { return byteOrderMark(bytes) == ByteOrderMark::Utf8; }
};

} // namespace ini
