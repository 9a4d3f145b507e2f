// The colour screen opened from the practice board: choosing, resetting and saving the six colours,
// and the board repainted when it returns.
#include "PracticeStart.h"
#include "platform/ClickableLabel.h"
#include "platform/ColourValue.h"
#include "app/Navigator.h"
#include "core/ColourScheme.h"
#include "settings/Form2.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

using namespace practicestart;

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Colours of the learner's own, none of them a default.
AppSettings ownColours()
{
    AppSettings settings = standardSettings();
    settings.TBcolor = 0xE0E0E0;
    settings.DDcolor = 0x00A000;
    settings.DCcolor = 0x0000C0;
    settings.YXcolor = 0xC0C000;
    settings.TMcolor = 0xF0F0FF;
    settings.FMcolor = 0x336699;
    return settings;
}

ColourScheme ownScheme()
{
    const AppSettings s = ownColours();
    return {s.TBcolor, s.DDcolor, s.DCcolor, s.YXcolor, s.TMcolor, s.FMcolor};
}

// Chapter 1: two single-choice questions, keys A and B.
SourceBank twoQuestionBank()
{
    SourceBank bank = standardChapterBank();
    bank.questions = {makeQuestion(101, kSingleChoice, 1, QStringLiteral("1")), makeQuestion(102, kSingleChoice, 1, QStringLiteral("2"))};
    return bank;
}

const std::array<int, 5> kSingleChoiceOnly{1, 0, 0, 0, 0};

ColourScheme storedScheme(TestFolder& folder)
{
    auto value = [&folder](const char* field) {
        return folder.scoreValue(QStringLiteral("select %1 from regid").arg(QLatin1String(field))).value<quint32>();
    };
    return {value("TBcolor"), value("DDcolor"), value("DCcolor"), value("YXcolor"), value("TMcolor"), value("FMcolor")};
}

QColor windowColour(const QWidget* widget) { return widget->palette().color(QPalette::Window); }
QColor boxColour(const QWidget* box) { return box->palette().color(box->backgroundRole()); }

Form2* openColourScreen(Formlxty& board)
{
    QTest::mouseClick(board.Label13, Qt::LeftButton);
    return forms().find<Form2>();
}
}

class ColourSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        forms().unload<Form2>();
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void opensOverTheHiddenBoardWithTheColoursInUse()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QVERIFY(!board->isVisible());
        QVERIFY(!runState().CaseBoardActive);
        QCOMPARE(screen->windowTitle(), QStringLiteral("自定义颜色"));
        QVERIFY(!(screen->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(screen->shownColours(), ownScheme());
        QCOMPARE(windowColour(screen->Label5), fromColourValue(0xF0F0FF));
        QCOMPARE(windowColour(screen->label1), fromColourValue(0xE0E0E0));
        QCOMPARE(windowColour(screen->Label2), fromColourValue(0x00A000));
        QCOMPARE(windowColour(screen->Label3), fromColourValue(0x0000C0));
        QCOMPARE(windowColour(screen->Label4), fromColourValue(0xC0C000));
        QCOMPARE(windowColour(screen), fromColourValue(0x336699));
        // The settings row stays open while the screen is.
        QVERIFY(runState().ScoreDb.isOpen());

        // Closing by the frame is refused.
        screen->close();
        QVERIFY(screen->isVisible());
        QCOMPARE(forms().find<Form2>(), screen);
    }

    void aPendingAutoAdvanceIsCalledOff()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        board->Check2->setChecked(true);
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QVERIFY(board->Timer2->isActive());
        QVERIFY(openColourScreen(*board));
        QVERIFY(!board->Timer2->isActive());
    }

    void defaultsSavedGreyTheBoardButUnsavedDefaultsDoNot_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("默认, 返回") << false;
        QTest::newRow("默认, 保存, 返回") << true;
    }
    void defaultsSavedGreyTheBoardButUnsavedDefaultsDoNot()
    {
        QFETCH(bool, save);
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);

        QTest::mouseClick(screen->Command1, Qt::LeftButton);
        QCOMPARE(screen->shownColours(), defaultColourScheme());
        QCOMPARE(windowColour(screen), fromColourValue(8421504));
        QVERIFY(fake().messages.empty());   // "默认" stores nothing and says nothing
        QCOMPARE(storedScheme(folder), ownScheme());
        if (save) {
            QTest::mouseClick(screen->Command2, Qt::LeftButton);
            QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("颜色更改已保存！")});
            QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
            QCOMPARE(fake().messages.back().buttons, MessageButtons::Ok);
            QVERIFY(screen->isVisible());   // the screen stays open after saving
        }
        QTest::mouseClick(screen->Command3, Qt::LeftButton);
        QVERIFY(!forms().find<Form2>());
        QVERIFY(board->isVisible());
        QVERIFY(!runState().ScoreDb.isOpen());

        const ColourScheme expected = save ? defaultColourScheme() : ownScheme();
        QCOMPARE(colourSchemeFromRunState(), expected);
        QCOMPARE(storedScheme(folder), expected);
        QCOMPARE(windowColour(board), fromColourValue(expected.FMcolor));
        QCOMPARE(windowColour(board), save ? fromColourValue(8421504) : fromColourValue(0x336699));
        for (QCheckBox* box : {board->Check2, board->Check3, board->Check4, board->Check5})
            QCOMPARE(boxColour(box), fromColourValue(expected.FMcolor));
        QCOMPARE(windowColour(board->Label2), fromColourValue(expected.TMcolor));
        QCOMPARE(windowColour(board->Label8), fromColourValue(expected.TMcolor));
    }

    void pureRedForWrongChoicesMarksTheNextWrongAnswer()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);

        fake().colours.push_back(255u);
        QTest::mouseClick(screen->Label3, Qt::LeftButton);
        QCOMPARE(fake().colourTitles, QStringList{QStringLiteral("颜色")});
        QCOMPARE(windowColour(screen->Label3), QColor(Qt::red));
        // Only that sample changed.
        ColourScheme expected = ownScheme();
        expected.DCcolor = 255;
        QCOMPARE(screen->shownColours(), expected);
        QCOMPARE(windowColour(screen->Label2), fromColourValue(0x00A000));

        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        QCOMPARE(folder.scoreValue(QStringLiteral("select DCcolor from regid")).toInt(), 255);
        QCOMPARE(runState().DCcolor, 255u);
        QTest::mouseClick(screen->Command3, Qt::LeftButton);
        QVERIFY(board->isVisible());

        // Question 1 has the key A: choosing B is wrong and its row turns pure red.
        QTest::mouseClick(board->Option1[1], Qt::LeftButton);
        QVERIFY(board->Label12->isVisible());
        QCOMPARE(windowColour(board->Label3[1]), QColor(Qt::red));
    }

    void aCancelledDialogChangesNothing()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);

        fake().colours = {std::nullopt, std::nullopt};
        QTest::mouseClick(screen->label1, Qt::LeftButton);
        QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(fake().colourTitles.size(), 2);
        QCOMPARE(screen->shownColours(), ownScheme());
        QCOMPARE(windowColour(screen->label1), fromColourValue(0xE0E0E0));
        QCOMPARE(windowColour(screen), fromColourValue(0x336699));
    }

    void theBackgroundIsChosenOutsideTheControlsOnly()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);

        // "底色->" only points at the background.
        QTest::mouseClick(screen->Label6, Qt::LeftButton);
        QVERIFY(fake().colourTitles.isEmpty());

        fake().colours.push_back(0x00FF00u);
        QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(4, screen->height() - 4));
        QCOMPARE(fake().colourTitles, QStringList{QStringLiteral("颜色")});
        QCOMPARE(windowColour(screen), QColor(Qt::green));
        ColourScheme expected = ownScheme();
        expected.FMcolor = 0x00FF00;
        QCOMPARE(screen->shownColours(), expected);
        // Not saved: the board comes back as it was.
        QTest::mouseClick(screen->Command3, Qt::LeftButton);
        QCOMPARE(windowColour(board), fromColourValue(0x336699));
    }

    void anUnreadableScoreFileKeepsTheBoard()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        folder.scores().close();
        QVERIFY(QFile::remove(scoreDbPath()));

        QTest::mouseClick(board->Label13, Qt::LeftButton);
        QVERIFY(!forms().find<Form2>());
        QVERIFY(board->isVisible());
        QCOMPARE(fake().messages.size(), size_t(1));
        QCOMPARE(fake().lastMessage(), QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！"));
        QCOMPARE(fake().messages.back().title, runState().AppTitle);
        QVERIFY(!runState().ScoreDb.isOpen());
        QCOMPARE(colourSchemeFromRunState(), ownScheme());
    }

    void aRefusedSaveChangesNothing()
    {
        TestFolder folder({twoQuestionBank()}, ownColours());
        Formlxty* board = startChapterPracticeOn<Formlxty>(kSingleChoiceOnly);
        QVERIFY(board);
        Form2* screen = openColourScreen(*board);
        QVERIFY(screen);
        QSqlQuery trigger(folder.scores());
        QVERIFY(trigger.exec(QStringLiteral("create trigger keep before update on regid begin select raise(abort, '设置只读'); end")));

        QTest::mouseClick(screen->Command1, Qt::LeftButton);
        QTest::mouseClick(screen->Command2, Qt::LeftButton);
        QCOMPARE(fake().messages.size(), size_t(1));
        QVERIFY(fake().lastMessage().startsWith(QStringLiteral("颜色没有保存，原来的颜色保持不变。")));
        QVERIFY(fake().lastMessage().contains(QStringLiteral("设置只读")));
        QCOMPARE(colourSchemeFromRunState(), ownScheme());
        QCOMPARE(storedScheme(folder), ownScheme());
        QVERIFY(screen->isVisible());

        QTest::mouseClick(screen->Command3, Qt::LeftButton);
        QCOMPARE(windowColour(board), fromColourValue(0x336699));
    }
};

QTEST_MAIN(ColourSchemeTest)
#include "test_colour_scheme.moc"
