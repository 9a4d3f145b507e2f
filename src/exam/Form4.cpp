/*
 * Shows the answer sheet after a hand-in and ends the test from it. The constructor builds the
 * labels, the wrapping list and 结束考试, then fills the list from answerSheetMarks over the learner's
 * answers and the key, which also gives the number right. It then shows the set size and first
 * score, puts the open set on its first record and installs the sheet keys. Choosing an entry
 * moves the current set to that position, emits questionChosen and unloads the sheet. 结束考试 works
 * out the corrected score, closes the set and question database, records the result, emits
 * finished, clears the first-score state and unloads both this sheet and the test board.
 */
#include "exam/Form4.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerSheet.h"
#include "exam/Formcsdt.h"
#include "core/ExamScoring.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "core/ScoreRecord.h"
#include "core/NumberText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kListColumns = 15;
// Shared by the form and every label, so the labels sit on the same colour as the sheet.
const QColor kSheetColour = rgb(0xC0FFC0);
}

Form4::Form4()
{
    setObjectName(QStringLiteral("Form4"));
    // No minimise button and no control menu, so no close button either.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(10890, 5550);
    // Controls first: fillList and the label texts below use them.
    buildControls();

    const RunState& state = runState();
    setWindowTitle(state.SetTitle + QStringLiteral("--评分  ") + state.AppTitle);
    // fillList sets rightCount_, which Label3 shows next.
    fillList();
    Label2->setText(QString::number(state.SetSize));
    Label3->setText(QString::number(rightCount_));
    Label1[6]->setText(plainNumber(state.FirstScore));
    // Only an open set is put on its first record; a missing or closed set is left alone.
    if (state.CurrentSet && state.CurrentSet->isOpen())
        state.CurrentSet->moveFirst();
    // Last, because installing the keys selects the first entry only when the list already holds
    // entries.
    installKeys();
}

void Form4::buildControls()
{
    setBackground(this, kSheetColour);
    auto label = [this](const QString& name, const QString& text, double left, double width, const QFont& font) {
        auto* created = new QLabel(text, this);
        created->setObjectName(name);
        created->setFont(font);
        setBackground(created, kSheetColour);
        // All labels share one line: the same top and height, with only left and width differing.
        design().place(created, left, 480, width, 375);
        return created;
    };
    const QFont plain = designFont(QStringLiteral("宋体"), 14.25);
    Label1[0] = label(QStringLiteral("Label1_0"), QStringLiteral("共"), 960, 375, plain);
    Label2 = label(QStringLiteral("Label2"), QString(), 1320, 495, plain);
    Label1[1] = label(QStringLiteral("Label1_1"), QStringLiteral("题"), 1920, 375, plain);
    Label1[2] = label(QStringLiteral("Label1_2"), QStringLiteral("您目前做对"), 2400, 1575, plain);
    Label3 = label(QStringLiteral("Label3"), QString(), 4080, 495, designFont(QStringLiteral("宋体"), 15, true));
    setTextColour(Label3, rgb(0xFF0000));
    Label1[3] = label(QStringLiteral("Label1_3"), QStringLiteral("题"), 4800, 375, plain);
    Label1[4] = label(QStringLiteral("Label1_4"), QStringLiteral("您的最初得分是"), 5520, 2175, plain);
    // Label1[6] holds the first score and sits between 您的最初得分是 and 分, which is why it is created
    // before Label1[5].
    Label1[6] = label(QStringLiteral("Label1_6"), QString(), 7680, 975, designFont(QStringLiteral("宋体"), 14.25, true, true));
    setTextColour(Label1[6], rgb(0xFF0000));
    Label1[5] = label(QStringLiteral("Label1_5"), QStringLiteral("分"), 8640, 495, plain);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(designFont(QStringLiteral("宋体"), 15));
    // Entries run down a column and wrap into the next one, so the sheet reads column by column.
    // Vertical scrolling is off and extra columns scroll sideways.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setTextElideMode(Qt::ElideNone);
    // installKeys later switches this to single selection so the arrow keys can show a current
    // entry.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = List1->palette();
    palette.setColor(QPalette::Base, rgb(0xFFE0C0));
    List1->setPalette(palette);
    design().place(List1, 315, 960, 10200, 3060);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { onEntryChosen(List1->row(item)); });

    Command2 = new QPushButton(QStringLiteral("结束考试"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(designFont(QStringLiteral("宋体"), 12));
    setButtonColour(Command2, rgb(0xC0FFC0));
    design().place(Command2, 7800, 4320, 2055, 975);
    connect(Command2, &QPushButton::clicked, this, &Form4::onEndTestClicked);
}

void Form4::fillList()
{
    const RunState& state = runState();
    const AnswerSheetMarks marks = answerSheetMarks(state.UserAnswerList, state.AnswerKeyList, state.SetSize);
    rightCount_ = marks.rightCount;
    List1->addItems(marks.entries);

    // Fifteen columns across the list; a wider column only when the longest entry would not fit.
    const QFontMetrics metrics(List1->font());
    int widest = 0;
    for (const QString& entry : marks.entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry) + 6);
    // The column width is the larger of the width split into kListColumns and the widest entry
    // plus 6. For example, a list 680 wide with a frame of 1 gives (680 - 2) / 15 = 45, but an
    // entry 46 wide plus 6 raises it to 52.
    const int columnWidth = std::max((List1->width() - 2 * List1->frameWidth()) / kListColumns, widest);
    List1->setGridSize(QSize(columnWidth, metrics.height() + 1));
}

void Form4::onEntryChosen(int index)
{
    RunState& state = runState();
    // row() gives -1 for an item not in the list. Nothing happens then, or when no set is open.
    if (index < 0 || !state.CurrentSet || !state.CurrentSet->isOpen())
        return;
    // List rows count from 0 and record positions from 1, so row 4 moves to record 5.
    state.CurrentSet->moveTo(index + 1);
    // Emitted before unloading, so the test board can show the chosen question.
    emit questionChosen();
    unload();
}

void Form4::onEndTestClicked()
{
    RunState& state = runState();
    // Fewer right than the set size means some answers are still uncorrected, so the learner is
    // asked first.
    if (rightCount_ < state.SetSize) {
        const MessageAnswer answer = platform().showMessage(
            QStringLiteral("您还没有全部订正，确定退出吗？") + QLatin1Char('\n') + QStringLiteral("取消后点击做错题号可返回修改。"),
            MessageButtons::OkCancel, MessageIcon::Information, state.AppTitle);
        // Cancel leaves the sheet open, so wrong positions can still be opened.
        if (answer != MessageAnswer::Ok)
            return;
        // The corrected score is scored the same way as the first score, by marks or by
        // percentage.
        state.CorrectedScore = state.MarkScoring ? ScoreByMarks() : ScoreByPercentage();
    } else {
        // Everything right is the full score: 100 in percent, the test's full marks with marks.
        state.CorrectedScore = state.MarkScoring ? FullMarks() : 100;
    }

    closeCurrentSet();
    CloseQuestionDb();
    QString error;
    // A failed save only warns with the error text; the test still ends.
    if (!recordRunStateResult(&error))
        showOk(QStringLiteral("本次考试的成绩未能保存。\n%1").arg(error), state.AppTitle, MessageIcon::Warning);
    emit finished();
    // These are cleared only after finished is emitted, so its listeners still see the first
    // score. Clearing TestScored lets the next hand-in score a new first score.
    state.TestScored = false;
    state.FirstScore = 0;
    unload();
    // The test board unloads along with the sheet.
    forms().unload<Formcsdt>();
}
