#include "TextCodec.h"

#include <QStringDecoder>

namespace ini {

QString TextCodec::decodeSystemText(const QByteArray& bytes) {
    // Stateless, so a sequence cut off at the end is an error too; a leading BOM is dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // Qt's ICU backend provides the code page (Debian builds Qt with ICU).
    QStringDecoder cp1250("windows-1250", QStringDecoder::Flag::Stateless);
    return cp1250.isValid() ? cp1250.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace ini
