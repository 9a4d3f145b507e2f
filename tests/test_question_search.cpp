// Finding questions by the words of their text, options or explanation, and practising the hits.
#include "core/QuestionSearch.h"
#include "core/RunState.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "practice/Formlxty.h"
#include "select/SearchHitsDialog.h"
#include "select/Selfzcs.h"
#include "select/StudyStrip.h"
#include "store/Codec.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QDirIterator>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTreeWidget>
#include <QtTest>

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

SearchableQuestion question(int id, const QString& text, const QStringList& options, const QString& explanation)
{
    return {id, id / 100, 1, text, options, explanation};
}

// Three questions whose words overlap in the ways a search must tell apart.
QuestionSearchIndex fixtureIndex()
{
    return QuestionSearchIndex({
        question(301, QStringLiteral("甲公司开具支票\n金额为5万元"), {QStringLiteral("现金支票"), QStringLiteral("转账支票")},
                 QStringLiteral("依据《票据法》第八十一条")),
        question(102, QStringLiteral("增值税的纳税人"), {QStringLiteral("VAT一般纳税人"), QStringLiteral("小规模纳税人")},
                 QStringLiteral("增值税暂行条例")),
        question(205, QStringLiteral("劳动合同的试用期"), {}, QStringLiteral("试用期不得超过六个月")),
    });
}

// Chinese reaches a box through the input method, as its committed text.
void typeChinese(QLineEdit* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

QList<int> idsOf(const std::vector<SearchHit>& hits)
{
    QList<int> ids;
    for (const SearchHit& hit : hits)
        ids << hit.id;
    return ids;
}
}

class QuestionSearchTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void findsEveryWordAsASubstring_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("in the text") << QStringLiteral("纳税人") << QList<int>{102};
        QTest::newRow("in an option") << QStringLiteral("转账") << QList<int>{301};
        QTest::newRow("in the explanation") << QStringLiteral("六个月") << QList<int>{205};
        QTest::newRow("on the second line of the text") << QStringLiteral("5万元") << QList<int>{301};
        QTest::newRow("two words, both present") << QStringLiteral("支票 票据法") << QList<int>{301};
        QTest::newRow("two words, one missing") << QStringLiteral("支票 增值税") << QList<int>{};
        QTest::newRow("full-width blank between words") << QStringLiteral("试用期　劳动") << QList<int>{205};
        QTest::newRow("case and full width folded") << QStringLiteral("ｖａｔ") << QList<int>{102};
        QTest::newRow("a word across text and option") << QStringLiteral("纳税人VAT") << QList<int>{};
        QTest::newRow("a word across two questions") << QStringLiteral("条例劳动") << QList<int>{};
        QTest::newRow("words of different questions") << QStringLiteral("税 支") << QList<int>{};
        QTest::newRow("several questions, in id order") << QStringLiteral("的") << QList<int>{102, 205};
        QTest::newRow("empty") << QString() << QList<int>{};
        QTest::newRow("only blanks") << QStringLiteral("  　 ") << QList<int>{};
    }
    void findsEveryWordAsASubstring()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, ids);
        QCOMPARE(idsOf(fixtureIndex().find(typed)), ids);
    }

    void hitsShowChapterTypeAndFirstLine()
    {
        const std::vector<SearchHit> cheque = fixtureIndex().find(QStringLiteral("支票"));
        QCOMPARE(cheque.size(), size_t(1));
        QCOMPARE(cheque[0].chapter, 3);
        QCOMPARE(cheque[0].firstLine, QStringLiteral("甲公司开具支票"));
    }

    // The index decodes the scrambled texts of the file in memory; nothing in the data or temporary
    // folders holds a plain question text or explanation afterwards.
    void searchesTheStoredTextsWithoutWritingThemOut()
    {
        TestFolder folder;
        QVERIFY(folder.ok());
        forms().show<Mainbd>();   // loads the keys
        const RunState& s = runState();
        QString error;
        const auto index = QuestionSearchIndex::build(questionDbPath(), QStringLiteral("13cpajjf"), s.QuestionKey,
                                                      s.ExplanationKey, &error);
        QVERIFY2(index, qPrintable(error));
        QCOMPARE(index->size(), 30);
        QCOMPARE(idsOf(index->find(QStringLiteral("第205题的题目"))), QList<int>{205});
        QCOMPARE(idsOf(index->find(QStringLiteral("第307题的解析"))), QList<int>{307});
        QCOMPARE(idsOf(index->find(QStringLiteral("选项C104"))), QList<int>{104});

        QStringEncoder gbk("GBK");
        const QList<QByteArray> plain{QStringLiteral("第205题的题目文字").toUtf8(), QByteArray(gbk(QStringLiteral("第205题的题目文字"))),
                                      QStringLiteral("第307题的解析").toUtf8(), QByteArray(gbk(QStringLiteral("第307题的解析")))};
        for (const QString& root : {folder.path(), temporaryFolder()}) {
            QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                for (const QByteArray& text : plain)
                    QVERIFY2(!bytes.contains(text), qPrintable(file.fileName()));
            }
        }
        QVERIFY(!QuestionSearchIndex::build(folder.path() + QStringLiteral("/missing.dat"), QStringLiteral("13cpajjf"),
                                            s.QuestionKey, s.ExplanationKey, &error));
        QVERIFY(!error.isEmpty());
    }

    // The index of a bank is prepared once a run: the selector loaded again finds it ready, until a
    // change of the bank's texts asks for a new one.
    void aSelectorLoadedAgainFindsTheIndexReady()
    {
        TestFolder folder;
        auto openStrip = [] {
            forms().unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto& main = forms().show<Mainbd>();
            QTest::mouseClick(main.Command1, Qt::LeftButton);
            Selfzcs* selector = forms().find<Selfzcs>();
            return selector ? selector->studyStrip : nullptr;
        };
        StudyStrip* strip = openStrip();
        QVERIFY(strip);
        if (!strip->searchReady()) {
            QSignalSpy prepared(strip, &StudyStrip::searchPrepared);
            QVERIFY(prepared.wait(10000));
        }
        strip = openStrip();
        QVERIFY(strip && strip->searchReady());
        noteBankTextsChanged();
        strip = openStrip();
        QVERIFY(strip && !strip->searchReady());
        QSignalSpy prepared(strip, &StudyStrip::searchPrepared);
        QVERIFY(prepared.wait(10000));
        QVERIFY(strip->searchReady());
    }

    // On the chapter selector: the index prepares on its own, the hits open in their window, and
    // "练习这些试题" practises exactly them.
    void practisesTheHitsFromTheSelector()
    {
        TestFolder folder;
        auto& main = forms().show<Mainbd>();
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        Selfzcs* selector = forms().find<Selfzcs>();
        QVERIFY(selector && selector->studyStrip);
        StudyStrip& strip = *selector->studyStrip;

        // An empty search is answered in the window, not with a box.
        QTest::mouseClick(strip.searchButton, Qt::LeftButton);
        SearchHitsDialog* hits = strip.hitsDialog();
        QVERIFY(hits && hits->isVisible());
        if (!strip.searchReady()) {
            QSignalSpy prepared(&strip, &StudyStrip::searchPrepared);
            QVERIFY(prepared.wait(10000));
        }
        QVERIFY(hits->summary->text().startsWith(QStringLiteral("请在查找框中输入")));
        QVERIFY(!hits->practiseButton->isEnabled());
        QVERIFY(fake().messages.empty());

        typeChinese(strip.searchBox, QStringLiteral("第20 题目"));
        QTest::keyClick(strip.searchBox, Qt::Key_Return);
        QCOMPARE(hits->summary->text(), QStringLiteral("找到 9 题。"));   // 201 to 209, not 210
        QCOMPARE(hits->hitList->topLevelItemCount(), 9);
        QCOMPARE(hits->hitList->topLevelItem(0)->text(0), QStringLiteral("第二章 会计法律制度"));
        QCOMPARE(hits->hitList->topLevelItem(0)->text(1), QStringLiteral("单项选择"));
        QCOMPARE(hits->hitList->topLevelItem(0)->text(2), QStringLiteral("第201题的题目文字"));

        strip.searchBox->setText(QStringLiteral("第20 题目 选项"));
        QTest::mouseClick(strip.searchButton, Qt::LeftButton);
        QCOMPARE(hits->summary->text(), QStringLiteral("找到 6 题。"));   // 201 to 206 have options
        QTest::mouseClick(hits->practiseButton, Qt::LeftButton);
        QVERIFY2(forms().find<Formlxty>(), qPrintable(fake().lastMessage()));
        QVERIFY(!forms().find<Selfzcs>());
        QCOMPARE(runState().SetSize, 6);
        QCOMPARE(runState().ChapterText, QStringLiteral("查找：第20 题目 选项"));
    }
};

QTEST_MAIN(QuestionSearchTest)
#include "test_question_search.moc"
