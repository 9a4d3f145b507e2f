#include "core/Connections.h"
#include "core/RunState.h"
#include "platform/HtmlView.h"
#include "practice/QuestionPicture.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QtTest>

namespace {
QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Chapter 1 with pictures of the given bytes on 101 and 102 (103 has none).
SourceBank bankWithPictures(const QByteArray& first, const QByteArray& second)
{
    SourceBank bank = standardChapterBank();
    for (SourceQuestion& q : bank.questions) {
        if (q.id == 101 || q.id == 102) {
            q.hasPicture = true;
            q.picture = q.id == 101 ? first : second;
        }
    }
    return bank;
}

// Opens CurrentSet on chapter 1's single-choice questions (101..104) and stands on the given id.
void standOn(int id)
{
    RunState& s = runState();
    if (!s.CurrentSet) {
        OpenQuestionDb();
        s.CurrentSet = std::make_unique<RecordSet>();
        s.CurrentSet->open(s.QuestionDb, QStringLiteral("select * from \"13cpajjf\" where tx=1 and zh=1 order by tx,id "));
    }
    s.CurrentSet->moveTo(id - 100);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void sendKey(QWidget* widget, const QKeySequence& sequence)
{
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

const QByteArray kCaseHtml = QByteArrayLiteral("<html><body><p>甲公司案例材料</p></body></html>");
}

class QuestionPictureTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void pictureFileHoldsExactlyTheBytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1500 bytes") << 1500;
        QTest::newRow("2048 bytes") << 2048;
        QTest::newRow("1 byte") << 1;
    }
    void pictureFileHoldsExactlyTheBytes()
    {
        QFETCH(int, size);
        const QByteArray picture = patternBytes(size);
        TestFolder folder({bankWithPictures(picture, pngBytes())});
        writeFile(PictureFile(), patternBytes(5000));   // a longer picture from before
        HtmlView view;
        standOn(101);
        ShowQuestionPicture(&view);
        QCOMPARE(PictureFile(), QDir(folder.path()).filePath(QStringLiteral("msado24.tlb")));
        QCOMPARE(fileBytes(PictureFile()), picture);
        QCOMPARE(view.openedFile(), PictureFile());
        QVERIFY(!view.isHidden());
    }

    void noPictureHidesTheViewAndKeepsTheFile()
    {
        TestFolder folder({bankWithPictures(kCaseHtml, pngBytes())});
        HtmlView view;
        standOn(101);
        ShowQuestionPicture(&view);
        QVERIFY(!view.isHidden());
        QVERIFY(view.documentText().contains(QStringLiteral("甲公司案例材料")));

        standOn(103);
        ShowQuestionPicture(&view);
        QVERIFY(view.isHidden());
        QCOMPARE(fileBytes(PictureFile()), kCaseHtml);

        standOn(102);
        ShowQuestionPicture(&view);
        QVERIFY(!view.isHidden());
        QVERIFY(view.showsPicture());
        QCOMPARE(view.picture().size(), QSize(40, 30));
        QCOMPARE(fileBytes(PictureFile()), pngBytes());   // the second picture replaced the first
    }

    void anEmptyPictureShowsAnEmptyDocument()
    {
        TestFolder folder;
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set pic=x'' where id=101")));
        HtmlView view;
        QSignalSpy loaded(&view, &HtmlView::documentLoaded);
        standOn(101);
        ShowQuestionPicture(&view);
        QVERIFY(!view.isHidden());
        QCOMPARE(loaded.count(), 1);
        QVERIFY(view.documentText().isEmpty());
        QCOMPARE(QFileInfo(PictureFile()).size(), 0);
    }

    void anUnwritableFolderFallsBackToAPrivateFile()
    {
        TestFolder folder({bankWithPictures(kCaseHtml, pngBytes())});
        // The picture file's place is taken by a folder, so it can be neither removed nor written.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("msado24.tlb")));
        HtmlView view;
        standOn(101);
        ShowQuestionPicture(&view);
        QVERIFY(!view.isHidden());
        QVERIFY(view.openedFile() != PictureFile());
        QVERIFY(view.documentText().contains(QStringLiteral("甲公司案例材料")));
        QCOMPARE(fileBytes(view.openedFile()), kCaseHtml);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY((QFileInfo(view.openedFile()).permissions() & others) == 0);

        standOn(102);   // the same private file takes the next picture, the shorter one whole
        ShowQuestionPicture(&view);
        QCOMPARE(fileBytes(view.openedFile()), pngBytes());
        QVERIFY(view.showsPicture());
    }

    void theViewJudgesFilesByContent()
    {
        QTemporaryDir dir;
        const QString picturePath = dir.filePath(QStringLiteral("picture.tlb"));
        const QString htmlPath = dir.filePath(QStringLiteral("material.tlb"));
        const QString gbkPath = dir.filePath(QStringLiteral("gbk.htm"));
        writeFile(picturePath, pngBytes());
        writeFile(htmlPath, kCaseHtml);
        QStringEncoder gbk("GBK");
        writeFile(gbkPath, QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>")
                               + QByteArray(gbk.encode(QStringLiteral("乙公司的材料"))) + "</body></html>");

        HtmlView view;
        QSignalSpy loaded(&view, &HtmlView::documentLoaded);
        QVERIFY(view.openFile(picturePath));
        QVERIFY(view.showsPicture());
        QVERIFY(view.openFile(htmlPath));
        QVERIFY(!view.showsPicture());
        QVERIFY(view.documentText().contains(QStringLiteral("甲公司案例材料")));
        QVERIFY(view.openFile(gbkPath));
        QVERIFY(view.documentText().contains(QStringLiteral("乙公司的材料")));
        QCOMPARE(loaded.count(), 3);
        QCOMPARE(loaded.at(2).at(0).toString(), gbkPath);
    }

    void copyAndCutAreRefused_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("message");
        for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Copy))
            QTest::newRow(qPrintable(keys.toString())) << keys << QStringLiteral("禁止复制");
        for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Cut))
            QTest::newRow(qPrintable(keys.toString())) << keys << QStringLiteral("禁止剪切");
    }
    void copyAndCutAreRefused()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, message);
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        runState().AppTitle = QStringLiteral("勤思软件工作室");
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("m.tlb")), kCaseHtml);
        HtmlView view;
        refuseCopyingFrom(&view);
        view.openFile(dir.filePath(QStringLiteral("m.tlb")));
        view.show();
        view.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));

        sendKey(view.documentWidget(), keys);
        QCOMPARE(fake.messageTexts(), QStringList{message});
        // The refusal carries the platform's own title, not the publisher's.
        QCOMPARE(fake.messages.front().title, QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void withoutRefusalTheSelectionIsCopied()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("m.tlb")), kCaseHtml);
        HtmlView view;
        view.openFile(dir.filePath(QStringLiteral("m.tlb")));
        view.show();
        view.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        sendKey(view.documentWidget(), QKeySequence(QKeySequence::Copy));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("甲公司案例材料")));
    }

    void theContextMenuIsRefusedAndItsCopyAsked()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("m.tlb")), kCaseHtml);
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        HtmlView view;
        refuseCopyingFrom(&view);
        view.openFile(dir.filePath(QStringLiteral("m.tlb")));
        view.show();
        view.selectAll();
        auto menus = [] {
            int shown = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu*>(top) && top->isVisible())
                    ++shown;
            return shown;
        };
        // A right click reaches the document through the scroll area's viewport.
        QWidget* viewport = qobject_cast<QAbstractScrollArea*>(view.documentWidget())->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QSignalSpy asked(&view, &HtmlView::contextMenuRequested);
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(menus(), 0);

        // A host that allows the menu still refuses its copy entry.
        view.disconnect(&view, &HtmlView::contextMenuRequested, nullptr, nullptr);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QSignalSpy askedAgain(&view, &HtmlView::contextMenuRequested);
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(askedAgain.count(), 1);
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMenu*>(top); candidate && candidate->isVisible())
                menu = candidate;
        QVERIFY(menu);
        QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(fake.lastMessage(), QStringLiteral("禁止复制"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        menu->close();
    }
};

QTEST_MAIN(QuestionPictureTest)
#include "test_question_picture.moc"
