#include "app/Navigator.h"

#include "app/Mainbd.h"
#include "app/SettingsLoader.h"
#include "app/Welcome.h"
#include "core/AutomaticBackups.h"
#include "core/ExamPaperBuilder.h"
#include "core/PaperExam.h"
#include "core/RunState.h"
#include "core/TypeSelection.h"
#include "editor/FormUp.h"
#include "exam/Form1.h"
#include "exam/StatisticsBoard.h"
#include "exam/Form4.h"
#include "exam/Formcsdt.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "practice/PracticeBoard.h"
#include "practice/PracticeBoardChoice.h"
#include "select/SelectorForm.h"
#include "select/Selfzcs.h"
#include "select/Selmnsj.h"
#include "select/Seltkfg.h"
#include "settings/FmKsst.h"
#include "settings/Fmksxz.h"
#include "settings/Form2.h"

#include <QTimer>

namespace {
const QString kUnsupported = QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！");

// A failed backup is told once, when the learner is back on the main board.
void showBackupNotice()
{
    const QString notice = takeBackupNotice();
    if (!notice.isEmpty())
        showOk(notice, runState().AppTitle, MessageIcon::Information);
}

void showMainBoard() { forms().show<Mainbd>(); }

// The set open as CurrentSet, from its first question, on the board CaseBoardActive chooses.
void showPracticeSet()
{
    PracticeBoard& board = showPracticeBoard(runState().CaseBoardActive);
    runState().CurrentSet->moveFirst();
    board.ShowPracticeQuestion();
}

// The paper open as CurrentSet, from its first question, on the test board.
void showTestPaper()
{
    Formcsdt& board = forms().show<Formcsdt>();
    runState().CurrentSet->moveFirst();
    board.ShowTestQuestion();
}

bool showPaperOrRefusal(const PaperOpening& opening)
{
    if (!opening.opened()) {
        showOk(opening.refusal, runState().AppTitle,
               opening.result == SetOpening::Failed ? MessageIcon::Stop : MessageIcon::None);
        return false;
    }
    showTestPaper();
    return true;
}

// The editor over a practice board, on the board's current question. False (the learner told why)
// when there is no question to edit.
bool openQuestionEditor()
{
    const RunState& state = runState();
    if (!state.CurrentSet || !state.CurrentSet->isOpen() || !state.CurrentSet->hasCurrent()) {
        showOk(kUnsupported, state.AppTitle);
        return false;
    }
    forms().show<FormUp>().FillEditor();
    return true;
}

// The colour scheme over a practice board. False (the learner told) when score.dat or its
// settings row cannot be opened.
bool openColourScheme()
{
    Form2& screen = forms().get<Form2>();
    if (!screen.settingsRowOpen()) {
        screen.unload();
        showOk(kUnsupported, runState().AppTitle);
        return false;
    }
    forms().show<Form2>();
    return true;
}

void bringBack(PracticeBoard& board)
{
    board.show();
    board.raise();
    board.activateWindow();
}

// After the editor: the calling board, showing the saved question again when it changed. Without a
// board loaded the main board keeps the program usable.
void returnFromEditor(bool questionChanged)
{
    PracticeBoard* board = callingPracticeBoard();
    if (!board) {
        showMainBoard();
        return;
    }
    if (questionChanged)
        board->ShowPracticeQuestion();
    bringBack(*board);
}

// After the colour scheme: the calling board in the colours now in the run state.
void returnFromColourScheme()
{
    PracticeBoard* board = callingPracticeBoard();
    if (!board) {
        showMainBoard();
        return;
    }
    bringBack(*board);
    board->applyColours();
}

void connectScreen(Form& form)
{
    if (auto* splash = qobject_cast<Welcome*>(&form)) {
        QObject::connect(splash, &Welcome::finished, splash, showMainBoard);
        return;
    }
    if (auto* main = qobject_cast<Mainbd*>(&form)) {
        // When the board is on screen: at start, and whenever a practice or test comes back to it.
        QTimer::singleShot(0, main, showBackupNotice);
        QObject::connect(main, &Mainbd::chapterSelectorRequested, main, [main] {
            if (showChapterSelector())
                main->unload();
        });
        QObject::connect(main, &Mainbd::bankChooserRequested, main, [] { forms().show<Seltkfg>(); });
        QObject::connect(main, &Mainbd::scoresRequested, main, [] {
            if (!forms().showUnlessLoadFailed<Form1>())
                showOk(kUnsupported, runState().AppTitle);
        });
        return;
    }
    if (auto* history = qobject_cast<Form1*>(&form)) {
        QObject::connect(history, &Form1::statisticsRequested, history, [] {
            if (!forms().showUnlessLoadFailed<StatisticsBoard>())
                showOk(QStringLiteral("学习统计无法读取数据文件。"), runState().AppTitle);
        });
        return;
    }
    if (auto* selector = qobject_cast<SelectorForm*>(&form)) {
        QObject::connect(selector, &SelectorForm::practiceRequested, selector, [selector](const SetSelection& start) {
            if (BuildPracticeSet(start))
                selector->unload();
        });
    }
    if (auto* chapters = qobject_cast<Selfzcs*>(&form)) {
        QObject::connect(chapters, &Selfzcs::chapterTestRequested, chapters, [chapters](const SetSelection& start) {
            if (DrawTestQuestions(start))
                chapters->unload();
        });
        QObject::connect(chapters, &Selfzcs::mockExamRequested, chapters, [] { forms().show<Fmksxz>(); });
        QObject::connect(chapters, &Selfzcs::mainBoardRequested, chapters, showMainBoard);
    } else if (auto* papers = qobject_cast<Selmnsj*>(&form)) {
        QObject::connect(papers, &Selmnsj::paperExamRequested, papers, [papers](int paper, const QString& title) {
            if (startPaperExam(paper, title))
                papers->unload();
        });
        QObject::connect(papers, &Selmnsj::bankChooserRequested, papers, [] { forms().show<Seltkfg>(); });
    } else if (auto* banks = qobject_cast<Seltkfg*>(&form)) {
        QObject::connect(banks, &Seltkfg::mainBoardRequested, banks, showMainBoard);
        // A bank that cannot be read leaves the chooser on screen (the learner has been told why).
        QObject::connect(banks, &Seltkfg::bankChosen, banks, [banks](bool papers) {
            if (papers ? showPaperSelector() : showChapterSelector())
                banks->unload();
        });
    } else if (auto* notice = qobject_cast<Fmksxz*>(&form)) {
        QObject::connect(notice, &Fmksxz::startRequested, notice, [notice](const SetSelection& start) {
            if (DrawExamQuestions(start))
                notice->unload();
        });
        QObject::connect(notice, &Fmksxz::settingsRequested, notice, [] { forms().show<FmKsst>(); });
    } else if (auto* examSettings = qobject_cast<FmKsst*>(&form)) {
        QObject::connect(examSettings, &FmKsst::noticeRequested, examSettings, [] { forms().show<Fmksxz>(); });
    } else if (auto* testBoard = qobject_cast<Formcsdt*>(&form)) {
        // A sheet already on screen (the time ran out behind it) stays as it is.
        QObject::connect(testBoard, &Formcsdt::handedIn, testBoard, [] {
            if (!forms().find<Form4>())
                forms().show<Form4>();
        });
    } else if (auto* board = qobject_cast<PracticeBoard*>(&form)) {
        QObject::connect(board, &PracticeBoard::editorRequested, board, [board] {
            if (openQuestionEditor())
                board->stepAside();
        });
        QObject::connect(board, &PracticeBoard::colourSchemeRequested, board, [board] {
            if (openColourScheme())
                board->stepAside();
        });
        QObject::connect(board, &PracticeBoard::redoSetOpened, board, showPracticeSet);
        QObject::connect(board, &PracticeBoard::finished, board, showMainBoard);
    } else if (auto* editor = qobject_cast<FormUp*>(&form)) {
        QObject::connect(editor, &FormUp::finished, editor, returnFromEditor);
    } else if (auto* colours = qobject_cast<Form2*>(&form)) {
        QObject::connect(colours, &Form2::finished, colours, returnFromColourScheme);
    } else if (auto* history = qobject_cast<Form1*>(&form)) {
        // The settings row read at start came from the replaced score.dat.
        QObject::connect(history, &Form1::backupRestored, history, [] {
            QString error;
            if (!loadSettingsIntoRunState(&error))
                showOk(error, runState().AppTitle, MessageIcon::Warning);
        });
    } else if (auto* sheet = qobject_cast<Form4*>(&form)) {
        QObject::connect(sheet, &Form4::finished, sheet, showMainBoard);
        QObject::connect(sheet, &Form4::questionChosen, sheet, [] { forms().show<Formcsdt>().ShowTestQuestion(); });
    }
}
}

void installNavigator() { forms().setLoadHook(connectScreen); }

bool BuildPracticeSet(const SetSelection& start)
{
    const RunState& state = runState();
    QString error;
    switch (flagAndOpenPracticeSet(start, &error)) {
    case SetOpening::Failed:
        showOk(QStringLiteral("练习题目没有选出来，请稍后再试。") + QLatin1Char('\n') + error, state.AppTitle, MessageIcon::Stop);
        return false;
    case SetOpening::Empty:
        showOk(kNothingToDraw, state.AppTitle);
        return false;
    case SetOpening::Opened:
        break;
    }
    showPracticeSet();
    return true;
}

bool BuildPracticeSet() { return BuildPracticeSet(runState().selection()); }

bool DrawTestQuestions(const SetSelection& start)
{
    return showPaperOrRefusal(drawPaper(start, start.ChapterCondition, start.HistoryFilter));
}

bool DrawTestQuestions() { return DrawTestQuestions(runState().selection()); }

bool DrawExamQuestions(const SetSelection& start) { return showPaperOrRefusal(drawPaper(start, QString(), QString())); }

bool DrawExamQuestions() { return DrawExamQuestions(runState().selection()); }

bool OpenTestSet() { return showPaperOrRefusal(openDrawnPaper()); }

bool startPaperExam(int paper, const QString& title) { return showPaperOrRefusal(openPaperExam(paper, title)); }

SetOpening RebuildRedoSet(QString* error)
{
    const SetOpening opening = reopenRedoSet(error);
    if (opening == SetOpening::Opened)
        showPracticeSet();
    return opening;
}

PracticeBoard* callingPracticeBoard()
{
    if (runState().CaseBoardActive)
        return forms().find<Formlxdt>();
    return forms().find<Formlxty>();
}
