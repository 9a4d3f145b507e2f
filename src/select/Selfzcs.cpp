#include "select/Selfzcs.h"

#include "core/RunState.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "select/MarkMaintenance.h"
#include "select/QuestionBookActions.h"
#include "select/StudyStrip.h"
#include "core/TypeSelection.h"
#include "store/Statements.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
SelectorDesign chapterSelectorDesign()
{
    SelectorDesign layout;
    layout.clientWidth = 9375;
    layout.clientHeight = 8280;
    layout.boxLeft = 5640;
    // The true/false box (third) is never shown; true/false questions are always included.
    layout.boxTops = {4080, 4440, 5520, 4800, 5160};
    layout.imageLeft = 8760;
    layout.imageTop = 6960;
    return layout;
}
}

Selfzcs::Selfzcs() : SelectorForm(chapterSelectorDesign())
{
    setObjectName(QStringLiteral("Selfzcs"));
    Check3->hide();

    Command3 = addStartButton("Command3", QStringLiteral("全真模拟"), 720, 6240);
    Command1 = addStartButton("Command1", QStringLiteral("章节测试"), 3720, 6240);
    Command2 = addStartButton("Command2", QStringLiteral("章节练习"), 6480, 6240);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    connect(Command2, &QPushButton::clicked, this, &Selfzcs::onPracticeClicked);
    connect(Command1, &QPushButton::clicked, this, &Selfzcs::onTestClicked);
    connect(Command3, &QPushButton::clicked, this, &Selfzcs::onMockExamClicked);

    auto markLabel = [this](const char* name, const QString& caption, double left) {
        auto* created = new ClickableLabel(caption, this, true);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("黑体"), 14.25, true));
        setTextColour(created, fromColourValue(0x0000FF));
        design().place(created, left, 7200, 2895, 375);
        return created;
    };
    Label3 = markLabel("Label3", QStringLiteral("清除试题上的标记"), 1080);
    Label2 = markLabel("Label2", QStringLiteral("删除标记过的试题"), 5040);
    connect(Label3, &ClickableLabel::clicked, this, [] { clearMarksOfBank(); });
    connect(Label2, &ClickableLabel::clicked, this, [] { deleteMarkedQuestionsOfBank(); });

    Command1->setEnabled(true);
    Command3->setEnabled(true);
    questionBook = new QuestionBookActions(*this);
    loadSelector();

    if (loadFailed())
        return;
    QStringList chapterCaptions;
    for (size_t k = 1; k < Label5.size(); ++k)
        chapterCaptions << Label5[k]->text();
    studyStrip = new StudyStrip(this, chapterCaptions);
    connect(studyStrip, &StudyStrip::practiceRequested, this, &Selfzcs::practiceRequested);
}

QString Selfzcs::chapterConditionFor(int k) const { return sql::chapterCondition(k); }

QString Selfzcs::chapterTotalStatement(int k) const { return sql::countChapter(runState().CurrentBankTable, k); }

QString Selfzcs::chapterTotalCaption(int total) const
{
    return QStringLiteral("所选章节总题数") + QStringLiteral("（") + QString::number(total) + QStringLiteral("）");
}

std::optional<SetSelection> Selfzcs::chapterStart(const QString& modeName)
{
    const SetSelection start = planSetStart(runState().selection(), modeName, chapterTitle(), boxCounts(), tickedTypes());
    if (start.QuestionCount > 0)
        return start;
    showOk(kNothingToDraw, runState().AppTitle);
    return std::nullopt;
}

void Selfzcs::onPracticeClicked()
{
    if (const std::optional<SetSelection> start = chapterStart(QStringLiteral("章节练习")))
        emit practiceRequested(*start);
}

void Selfzcs::onTestClicked()
{
    if (const std::optional<SetSelection> start = chapterStart(QStringLiteral("章节测试")))
        emit chapterTestRequested(*start);
}

void Selfzcs::onMockExamClicked()
{
    RunState& state = runState();
    state.MarkScoring = true;
    state.ModeName = QStringLiteral("全真模拟");
    state.ChapterText = QStringLiteral("全部试题");
    state.ChapterCondition.clear();
    state.HistoryFilter.clear();
    // TypeCounts and SetTitle stay: the exam notice clamps the counts to the whole bank's.
    QString error;
    if (!CountBankTypes(&error)) {
        reportDatabaseError(error);
        return;
    }
    emit mockExamRequested();
    unload();
}

void Selfzcs::onBackClicked()
{
    // QuestionDb stays open; the next selector opens a new connection.
    emit mainBoardRequested();
    unload();
}

bool showChapterSelector()
{
    return forms().showUnlessLoadFailed<Selfzcs>() != nullptr;
}
