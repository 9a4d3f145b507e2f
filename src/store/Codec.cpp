#include "store/Codec.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

QString DecodeStoredText(const QString& text, const QString& key, int divisor)
{
    if (text.isEmpty() || key.isEmpty() || divisor <= 0)
        return {};
    const qsizetype keyLength = key.size();
    QByteArray bytes;
    bytes.reserve(text.size() / 2 + 1);
    for (qsizetype j = 0; j < text.size(); j += 2) {
        const qsizetype p1 = key.indexOf(text.at(j));
        // A lone last character pairs with nothing, which counts as the key's first position.
        const qsizetype p2 = j + 1 < text.size() ? key.indexOf(text.at(j + 1)) : 0;
        if (p1 < 0 || p2 < 0)
            return {};
        const qsizetype q = p2 / divisor;
        const qsizetype r = p2 - q * divisor;
        const qsizetype v = p1 + q * keyLength;
        if (v > 255)
            return {};
        bytes.append(static_cast<char>(v ^ r));
    }
    QStringDecoder gbk("GBK");
    return gbk.decode(bytes);
}

QString encodeStoredTextWithDivisor(const QString& text, const QString& key, int divisor)
{
    if (text.isEmpty() || key.isEmpty() || divisor <= 0)
        return {};
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(text);
    if (gbk.hasError())
        return {};
    const qsizetype keyLength = key.size();
    const int randomLimit = std::min(divisor, 10);
    QString result;
    result.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const int byte = static_cast<unsigned char>(c);
        const int r = static_cast<int>(QRandomGenerator::global()->bounded(randomLimit));
        const int x = byte ^ r;
        const qsizetype second = r + (x / keyLength) * divisor;
        if (second >= keyLength)
            return {};
        result.append(key.at(x % keyLength));
        result.append(key.at(second));
    }
    return result;
}

QString EncodeStoredText(const QString& text, const QString& key)
{
    return encodeStoredTextWithDivisor(text, key, kQuestionDivisor);
}

bool isValidCodecKey(const QString& key)
{
    if (key.size() != 62)
        return false;
    QSet<QChar> seen;
    for (QChar c : key) {
        const bool alnum = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!alnum || seen.contains(c))
            return false;
        seen.insert(c);
    }
    return true;
}

QString firstUnstorableCharacter(const QString& text)
{
    QStringEncoder probe("GBK");
    const QByteArray whole = probe.encode(text);
    Q_UNUSED(whole);
    if (!probe.hasError())
        return {};
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QStringEncoder one("GBK");
        const QByteArray bytes = one.encode(character);
        Q_UNUSED(bytes);
        if (one.hasError())
            return character;
        i += length;
    }
    return {};
}
