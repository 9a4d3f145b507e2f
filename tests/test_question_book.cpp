// The question book ("错题本") of the chapter selector: which questions it holds, what it says of
// each, and the PDF written from it.
#include "app/Mainbd.h"
#include "core/PracticeSetBuilder.h"
#include "core/QuestionBook.h"
#include "platform/ClickableLabel.h"
#include "platform/Forms.h"
#include "select/QuestionBookActions.h"
#include "select/QuestionBookPrinter.h"
#include "select/Selfzcs.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <set>

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

QByteArray pngPicture()
{
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Chapter 1 with a known history (selnum and rightnum count from 1):
//   101 single, key C, never done          102 single, key A, wrong once of 2 (own explanation)
//   103 multiple, key ABD, wrong twice, marked, with a PNG picture
//   104 true/false, key B (错误), right 3 of 3
//   105 case, key A, wrong once, with a page of case material in HTML
//   201 single, wrong once (chapter 2: never in a chapter-1 book)
SourceBank bookBank()
{
    SourceBank bank = standardChapterBank();
    SourceQuestion q102 = withHistory(makeQuestion(102, kSingleChoice, 1, QStringLiteral("1")), 3, 2);
    q102.explanation = QStringLiteral("我的解析：记住第102题");
    SourceQuestion q103 = withHistory(makeQuestion(103, kMultipleChoice, 1, QStringLiteral("124")), 3, 1, true);
    q103.hasPicture = true;
    q103.picture = pngPicture();
    q103.pictureFile = QStringLiteral("pictures/103.png");
    SourceQuestion q105 = withHistory(makeQuestion(105, kCaseAnalysis, 1, QStringLiteral("1")), 2, 1);
    q105.hasPicture = true;
    q105.picture = QByteArrayLiteral("<html><head><title>x</title></head><body><h3>案例材料：甲公司</h3><p>甲公司的资料</p></body></html>");
    q105.pictureFile = QStringLiteral("pictures/105.html");
    bank.questions = {withHistory(makeQuestion(101, kSingleChoice, 1, QStringLiteral("3")), 1, 1), q102, q103,
                      withHistory(makeQuestion(104, kTrueFalse, 1, QStringLiteral("2")), 4, 4), q105,
                      withHistory(makeQuestion(201, kSingleChoice, 2, QStringLiteral("1")), 2, 1)};
    return bank;
}

Selfzcs* openSelector()
{
    auto& main = forms().show<Mainbd>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    return forms().find<Selfzcs>();
}

// The chapter selector on chapter 1 under history filter `filter`, every type ticked.
Selfzcs* selectorOn(int filter)
{
    Selfzcs* selector = openSelector();
    if (!selector)
        return nullptr;
    QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
    QTest::mouseClick(selector->Label6[filter], Qt::LeftButton);
    for (QCheckBox* box : {selector->Check1, selector->Check2, selector->Check4, selector->Check5})
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton);
    return selector;
}

std::vector<BookQuestion> readBook(const SetSelection& selection)
{
    QuestionBookReader reader;
    std::vector<BookQuestion> questions;
    if (!reader.open(runState().QuestionDb, selection))
        return questions;
    BookQuestion q;
    while (reader.next(&q))
        questions.push_back(q);
    return questions;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of the PDF without white space. The CJK fonts draw some ideographs with the glyphs of
// their radicals, which the extraction gives as the radical characters: compatibility
// normalisation turns them back into the ideographs.
QString pdfText(const QString& pdf)
{
    QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
    text.replace(QChar(0x2EDA), QChar(0x9875));   // ⻚, a radical that compatibility leaves alone: 页
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// An expected text as pdfText() gives it (full-width punctuation becomes ASCII).
QString asExtracted(const QString& text) { return text.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' ')); }

SourceBank manyWrongQuestions(int count)
{
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    for (int i = 1; i <= count; ++i)
        bank.questions.push_back(withHistory(makeQuestion(1000 + i, kSingleChoice, 1, QStringLiteral("1")), 2, 1));
    return bank;
}
}

class QuestionBookTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    // The book holds what a practice of the same choice would hold, in the same order, and
    // reading it flags nothing.
    void holdsWhatThePracticeWouldHold_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("全部") << 0 << QList<int>{101, 102, 103, 104, 105};
        QTest::newRow("曾经做错过") << 4 << QList<int>{102, 103, 105};
        QTest::newRow("做错两次以上") << 5 << QList<int>{103};
        QTest::newRow("已标记") << 8 << QList<int>{103};
    }
    void holdsWhatThePracticeWouldHold()
    {
        QFETCH(int, filter);
        QFETCH(QList<int>, ids);
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(filter);
        QVERIFY(selector);
        BookHeading heading;
        SetSelection selection;
        QVERIFY(selector->questionBook->bookOfSelection(&heading, &selection));
        QList<int> read;
        for (const BookQuestion& q : readBook(selection))
            read << q.id;
        QCOMPARE(read, ids);
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection")).toInt(), 0);
        QVERIFY(heading.selection.contains(selector->Label6[filter]->text()));

        // The practice builder flags the same questions.
        QVERIFY(flagAndOpenPracticeSet(selection) == SetOpening::Opened);
        QList<int> practised;
        RecordSet& set = *runState().CurrentSet;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            practised << set.field(QStringLiteral("id")).toInt();
        QCOMPARE(practised, ids);
    }

    void eachQuestionCarriesWhatTheLearnerNeeds()
    {
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(4);
        QVERIFY(selector);
        BookHeading heading;
        SetSelection selection;
        QVERIFY(selector->questionBook->bookOfSelection(&heading, &selection));
        const std::vector<BookQuestion> book = readBook(selection);
        QCOMPARE(book.size(), size_t(3));
        const BookQuestion& q102 = book[0];
        QCOMPARE(q102.text, QStringLiteral("第102题的题目文字"));
        QCOMPARE(q102.chapter, QStringLiteral("第一章 总论"));
        QCOMPARE(q102.typeName, QStringLiteral("单项选择"));
        QCOMPARE(q102.options[0], QStringLiteral("选项A102"));
        QCOMPARE(q102.answer, QStringLiteral("A"));
        QCOMPARE(q102.done, 2);
        QCOMPARE(q102.right, 1);
        QCOMPARE(q102.explanation, QStringLiteral("我的解析：记住第102题"));
        QVERIFY(!q102.marked);
        const BookQuestion& q103 = book[1];
        QCOMPARE(q103.answer, QStringLiteral("ABD"));
        QVERIFY(q103.marked);
        QCOMPARE(q103.picture, pngPicture());
        QVERIFY(book[2].picture.contains("案例材料"));
        QCOMPARE(bookAnswerText(kTrueFalse, QStringLiteral("2")), QStringLiteral("错误"));
        QCOMPARE(bookAnswerText(kTrueFalse, QStringLiteral("1")), QStringLiteral("正确"));
    }

    // "导出错题本" writes a PDF with a title page, the questions in Chinese, the picture and the
    // case material, and page numbers.
    void exportsAPdf()
    {
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(4);
        QVERIFY(selector);
        QVERIFY(selector->questionBook->exportButton->isVisible());
        const QString path = QDir(folder.path()).filePath(QStringLiteral("错题本"));
        QString suggested;
        selector->questionBook->choosePdfPath = [&](const QString& offered) {
            suggested = offered;
            return path;
        };
        QTest::mouseClick(selector->questionBook->exportButton, Qt::LeftButton);
        QVERIFY(suggested.endsWith(QStringLiteral(".pdf")));
        const QString pdf = path + QStringLiteral(".pdf");   // the extension is added
        QVERIFY2(fake().lastMessage().contains(QStringLiteral("已导出 3 道题")), qPrintable(fake().lastMessage()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        file.close();

        const int pages = pageCount(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString text = pdfText(pdf);
        for (const QString& expected : {QStringLiteral("错题本"), QStringLiteral("经济法基础"), QStringLiteral("一次及以上做错"),
                                        QStringLiteral("第102题的题目文字"), QStringLiteral("B、选项B"),
                                        QStringLiteral("我的解析：记住第102题"), QStringLiteral("正确答案：ABD"),
                                        QStringLiteral("已做2次，做对0次"), QStringLiteral("已标记"), QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")),
                                        QStringLiteral("案例材料：甲公司"), QStringLiteral("甲公司的资料"), QStringLiteral("第1页"),
                                        QStringLiteral("第%1页").arg(pages)})
            QVERIFY2(text.contains(asExtracted(expected)), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        QVERIFY(!text.contains(QStringLiteral("第101题")));   // never answered wrong
        QVERIFY(!text.contains(QStringLiteral("第201题")));   // another chapter
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 3);   // two heading lines and the picture of 103
    }

    // A book longer than a page runs on over numbered pages.
    void aLongBookRunsOverManyPages()
    {
        TestFolder folder({manyWrongQuestions(60)});
        Selfzcs* selector = selectorOn(4);
        QVERIFY(selector);
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("long.pdf"));
        QVERIFY(selector->questionBook->exportTo(pdf));
        const int pages = pageCount(pdf);
        QVERIFY2(pages > 4, qPrintable(QString::number(pages)));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("第1060题的题目文字")), qPrintable(text.right(300)));
        QVERIFY2(text.contains(QStringLiteral("第%1页").arg(pages)), qPrintable(text.right(300)));
    }

    // Bad targets and a stopped export: the learner is told, nothing half written stays, and a file
    // already there is kept as it was.
    void aFailedOrStoppedExportLeavesNoFile()
    {
        TestFolder folder({manyWrongQuestions(1500)});   // long enough for the progress dialog to show
        Selfzcs* selector = selectorOn(4);
        QVERIFY(selector);
        const QString missingFolder = QDir(folder.path()).filePath(QStringLiteral("no/such/folder/book.pdf"));
        QVERIFY(!selector->questionBook->exportTo(missingFolder));
        QVERIFY(fake().lastMessage().contains(QStringLiteral("无法写入文件")));
        QVERIFY(!QFile::exists(missingFolder));

        const QString existing = QDir(folder.path()).filePath(QStringLiteral("old.pdf"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the learner's old book");
        old.close();
        const size_t messagesBefore = fake().messages.size();
        // The progress dialog's "取消" as soon as it shows.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, selector, [selector] {
            if (auto* progress = selector->findChild<QProgressDialog*>(QStringLiteral("bookProgress")))
                progress->cancel();
        });
        cancel.start(0);
        QVERIFY(!selector->questionBook->exportTo(existing));
        cancel.stop();
        QCOMPARE(fake().messages.size(), messagesBefore);   // a stop is no error
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the learner's old book"));
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("old.pdf*")}, QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
    }

    void stoppingLaysOutNoMore()
    {
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(0);
        QVERIFY(selector);
        BookHeading heading;
        SetSelection selection;
        QVERIFY(selector->questionBook->bookOfSelection(&heading, &selection));
        QuestionBookReader reader;
        QVERIFY(reader.open(runState().QuestionDb, selection));
        QCOMPARE(reader.count(), 5);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        std::vector<int> calls;
        const BookOutcome outcome = printQuestionBook(writer, heading, reader, [&calls](int written, int total) {
            calls.push_back(written);
            return written < 2 && total == 5;
        });
        QVERIFY(outcome == BookOutcome::Cancelled);
        QCOMPARE(calls, (std::vector<int>{1, 2}));
    }

    void nothingChosenExportsNothing()
    {
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(8);   // only 103 is marked
        QVERIFY(selector);
        QTest::mouseClick(selector->Check2, Qt::LeftButton);   // clear 多项选择
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("empty.pdf"));
        selector->questionBook->choosePdfPath = [&](const QString&) { return pdf; };
        QTest::mouseClick(selector->questionBook->exportButton, Qt::LeftButton);
        QCOMPARE(fake().lastMessage(), QStringLiteral("题目数量不能为零！"));
        QVERIFY(!QFile::exists(pdf));
    }

    void printingWithoutAPrinterSaysSo()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer; the print dialog would open");
        TestFolder folder({bookBank()});
        Selfzcs* selector = selectorOn(4);
        QVERIFY(selector);
        QTest::mouseClick(selector->questionBook->printButton, Qt::LeftButton);
        QVERIFY(fake().lastMessage().contains(QStringLiteral("没有找到可用的打印机")));
    }
};

QTEST_MAIN(QuestionBookTest)
#include "test_question_book.moc"
