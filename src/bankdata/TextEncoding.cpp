#include "bankdata/TextEncoding.h"

#include <QStringDecoder>

namespace {

bool looksLikeUtf16(const QByteArray& bytes, bool* littleEndian)
{
    const qsizetype checked = std::min<qsizetype>(bytes.size(), 512) & ~qsizetype(1);
    if (checked < 2)
        return false;
    int zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i < checked; i += 2) {
        zeroEven += bytes.at(i) == 0;
        zeroOdd += bytes.at(i + 1) == 0;
    }
    const qsizetype pairs = checked / 2;
    // ASCII text (headers, numbers, letters, separators) has a zero in half of each pair.
    if (zeroOdd * 3 >= pairs && zeroEven == 0) {
        *littleEndian = true;
        return true;
    }
    if (zeroEven * 3 >= pairs && zeroOdd == 0) {
        *littleEndian = false;
        return true;
    }
    return false;
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

QStringDecoder decoderFor(TextEncoding encoding)
{
    // decodeText takes the byte order mark off itself: a U+FEFF after it is text and is kept.
    constexpr auto keep = QStringDecoder::Flag::ConvertInitialBom;
    switch (encoding) {
    case TextEncoding::Gb18030: return QStringDecoder("GB18030", keep);
    case TextEncoding::Utf16LE: return QStringDecoder(QStringDecoder::Utf16LE, keep);
    case TextEncoding::Utf16BE: return QStringDecoder(QStringDecoder::Utf16BE, keep);
    default: return QStringDecoder(QStringDecoder::Utf8, keep);
    }
}

}  // namespace

TextEncoding detectTextEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    bool littleEndian = true;
    if (looksLikeUtf16(bytes, &littleEndian))
        return littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    return isUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Gb18030;
}

bool decodeText(const QByteArray& bytes, TextEncoding encoding, QString* text, TextEncoding* used, int* problemLine)
{
    if (encoding == TextEncoding::Detect)
        encoding = detectTextEncoding(bytes);
    if (used)
        *used = encoding;
    QByteArray data = bytes;
    if (encoding == TextEncoding::Utf8 && data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    else if ((encoding == TextEncoding::Utf16LE && data.startsWith("\xFF\xFE"))
             || (encoding == TextEncoding::Utf16BE && data.startsWith("\xFE\xFF")))
        data.remove(0, 2);
    QStringDecoder decoder = decoderFor(encoding);
    *text = decoder.decode(data);
    if (!decoder.hasError())
        return true;
    // Name the first line that does not decode.
    *problemLine = 1;
    QStringDecoder again = decoderFor(encoding);
    const QString all = again(data);
    const qsizetype bad = all.indexOf(QChar(QChar::ReplacementCharacter));
    if (bad >= 0)
        *problemLine = static_cast<int>(all.left(bad).count(QLatin1Char('\n'))) + 1;
    return false;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Detect: return QStringLiteral("detect");
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Gb18030: return QStringLiteral("GB18030");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    }
    return {};
}

TextEncoding encodingFromName(const QString& name, bool* ok)
{
    const QString n = name.trimmed().toLower().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    *ok = true;
    if (n == QStringLiteral("utf8"))
        return TextEncoding::Utf8;
    if (n == QStringLiteral("gbk") || n == QStringLiteral("gb18030") || n == QStringLiteral("gb2312") || n == QStringLiteral("cp936"))
        return TextEncoding::Gb18030;
    if (n == QStringLiteral("utf16") || n == QStringLiteral("utf16le") || n == QStringLiteral("unicode"))
        return TextEncoding::Utf16LE;
    if (n == QStringLiteral("utf16be"))
        return TextEncoding::Utf16BE;
    if (n == QStringLiteral("detect") || n == QStringLiteral("auto"))
        return TextEncoding::Detect;
    *ok = false;
    return TextEncoding::Detect;
}
