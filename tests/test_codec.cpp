#include "store/Codec.h"
#include "store/LocalSettings.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

class CodecTest : public QObject {
    Q_OBJECT
    const QString key = buildQuestionKey();

private slots:
    void keysAreWellFormed()
    {
        QVERIFY(isValidCodecKey(buildQuestionKey()));
        QVERIFY(isValidCodecKey(buildSettingsKey()));
        QVERIFY(!isValidCodecKey(QStringLiteral("abc")));
        QVERIFY(!isValidCodecKey(key.left(61) + key.at(0)));   // a repeated character
    }

    void roundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("divisor");
        QTest::newRow("ascii pair") << QStringLiteral("ab") << 12;
        QTest::newRow("chinese") << QStringLiteral("经济法基础：支付结算") << 12;
        QTest::newRow("mixed, settings divisor") << QStringLiteral("联系我们：qinsi@example.com 2026") << 8;
        QTest::newRow("rare characters and punctuation") << QStringLiteral("（龘）——“票据”") << 12;
    }
    void roundTrips()
    {
        QFETCH(QString, text);
        QFETCH(int, divisor);
        const QString scrambled = encodeStoredTextWithDivisor(text, key, divisor);
        QCOMPARE(DecodeStoredText(scrambled, key, divisor), text);
        for (QChar c : scrambled)
            QVERIFY(key.contains(c));
    }

    void scramblesDifferentlyEachTime()
    {
        const QString text = QStringLiteral("下列各项中，属于法律关系主体的是哪一项？请仔细阅读后作答。");
        const QString first = EncodeStoredText(text, key);
        const QString second = EncodeStoredText(text, key);
        QVERIFY(first != second);
        QCOMPARE(DecodeStoredText(first, key, 12), text);
        QCOMPARE(DecodeStoredText(second, key, 12), text);
    }

    void chineseCharacterTakesFourCharacters()
    {
        QCOMPARE(EncodeStoredText(QStringLiteral("法"), key).size(), 4);
        QCOMPARE(EncodeStoredText(QStringLiteral("ab"), key).size(), 4);
        QCOMPARE(EncodeStoredText(QString(), key), QString());
    }

    // A pair (c1, c2) stands for the byte (p1 + (p2 div M) * 62) xor (p2 mod M).
    void decodesByTheRule()
    {
        // p1 = 3, p2 = 13 with M = 12: q = 1, r = 1, v = 65, byte 64 '@'.
        const QString pair = QString(key.at(3)) + key.at(13);
        QCOMPARE(DecodeStoredText(pair, key, 12), QStringLiteral("@"));
        // The same pair with M = 8: q = 1, r = 5, v = 65, byte 68 'D'.
        QCOMPARE(DecodeStoredText(pair, key, 8), QStringLiteral("D"));
    }

    void oddLengthPairsTheLastCharacterWithTheKeysFirst()
    {
        // A lone character at key position 49 pairs with position 0: byte 49, the digit "1".
        const QString scrambled = EncodeStoredText(QStringLiteral("ab"), key) + key.at(49);
        const QString decoded = DecodeStoredText(scrambled, key, 12);
        QCOMPARE(decoded, QStringLiteral("ab1"));
    }

    void failuresGiveTheEmptyText_data()
    {
        QTest::addColumn<QString>("stored");
        const QString valid = EncodeStoredText(QStringLiteral("会计法"), key);
        QTest::newRow("empty") << QString();
        QTest::newRow("blank inside") << valid.left(2) + QStringLiteral(" ") + valid.mid(3);
        QTest::newRow("character outside the key") << valid + QStringLiteral("#x");
        // p1 = 61, p2 = 60: q = 5, v = 61 + 310 = 371 > 255.
        QTest::newRow("value above 255") << valid + key.at(61) + key.at(60);
    }
    void failuresGiveTheEmptyText()
    {
        QFETCH(QString, stored);
        QCOMPARE(DecodeStoredText(stored, key, 12), QString());
    }

    void findsTheFirstCharacterThatCannotBeStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unstorable");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Chinese, Latin and full-width punctuation") << QStringLiteral("票据（bill）：“要件”") << QString();
        QTest::newRow("a character beyond the basic plane") << QStringLiteral("解析😀与🙂") << QStringLiteral("😀");
        QTest::newRow("a Korean syllable after Chinese") << QStringLiteral("会计한") << QStringLiteral("한");
    }
    void findsTheFirstCharacterThatCannotBeStored()
    {
        QFETCH(QString, text);
        QFETCH(QString, unstorable);
        QCOMPARE(firstUnstorableCharacter(text), unstorable);
        // Exactly the texts with such a character scramble to nothing.
        QCOMPARE(EncodeStoredText(text, key).isEmpty(), text.isEmpty() || !unstorable.isEmpty());
    }

    void settingsFileReplacesTheBuiltInKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("econlaw.ini"));
        const QString other = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("codec/question_key_1"), other.mid(0, 14));
            file.setValue(QStringLiteral("codec/question_key_2"), other.mid(14, 16));
            file.setValue(QStringLiteral("codec/question_key_3"), other.mid(30, 16));
            file.setValue(QStringLiteral("codec/question_key_4"), other.mid(46, 16));
            file.setValue(QStringLiteral("codec/settings_key"), QStringLiteral("too short"));
        }
        const LocalSettings settings = readLocalSettings(path);
        QCOMPARE(settings.questionKey, other);
        QCOMPARE(settings.settingsKey, buildSettingsKey());   // refused: the default stays
        QVERIFY(!settings.problem.isEmpty());
        QCOMPARE(readLocalSettings(dir.filePath(QStringLiteral("absent.ini"))).questionKey, buildQuestionKey());
    }
};

QTEST_GUILESS_MAIN(CodecTest)
#include "test_codec.moc"
