#include "TextCodec.h"

#include <QStringDecoder>

namespace ini {

TextCodec::ByteOrderMark TextCodec::byteOrderMark(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
    if (bytes.startsWith("\xFF\xFE")) return ByteOrderMark::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF")) return ByteOrderMark::Utf16BigEndian;
    return ByteOrderMark::None;
}

QString TextCodec::decodeSystemText(const QByteArray& bytes) {
    const ByteOrderMark bom = byteOrderMark(bytes);
    if (bom == ByteOrderMark::Utf16LittleEndian || bom == ByteOrderMark::Utf16BigEndian) {
        QStringDecoder utf16(bom == ByteOrderMark::Utf16LittleEndian ? QStringDecoder::Utf16LE
                                                                     : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom == ByteOrderMark::Utf8 ? 3 : 0);
    // Stateless, so a sequence cut off at the end is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError()) return text;
    // Qt's ICU backend provides the code page (Debian builds Qt with ICU).
    QStringDecoder cp1250("windows-1250", QStringDecoder::Flag::Stateless);
    return cp1250.isValid() ? QString(cp1250.decode(body)) : QString::fromLatin1(body);
}

} // namespace ini
