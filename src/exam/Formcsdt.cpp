/*
 * Runs the test board: one question of the open current set at a time, with up to five option
 * rows, a countdown, navigation and hand-in. The constructor builds the controls, starts the
 * one-second countdown timer and applies the colours from the run state. Every move first saves
 * the controls' answer into UserAnswerList at CurrentPosition, then moves the record set and
 * redraws through showQuestion, useLayout and render, which set CurrentPosition again. SubmitTest
 * saves the answer, scores only the first hand-in, hides the board and emits handedIn; after that,
 * 显答案 can show the key. All test data is shared through runState(): the current set, the answer
 * and key lists, colours, keys and scores.
 */
#include "exam/Formcsdt.h"

#include "core/RunState.h"
#include "core/ExamScoring.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/HtmlView.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "core/Answers.h"
#include "practice/QuestionPicture.h"
#include "store/Codec.h"
#include "store/QuestionTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr double kLogicalWidth = 12645;
constexpr double kLogicalHeight = 10215;
// Tops of the five buttons and option rows in the compact layout. useLayout moves the first two of
// each between these tops and lower ones.
constexpr std::array<double, 5> kOptionTops{4440, 5085, 5715, 6375, 7035};
constexpr std::array<double, 5> kRowTops{4320, 4965, 5610, 6255, 6915};

QString song() { return QStringLiteral("宋体"); }

// Callers get null both when there is no set and when it is closed, and must check.
RecordSet* currentSet()
{
    RecordSet* set = runState().CurrentSet.get();
    return set && set->isOpen() ? set : nullptr;
}
}

// The countdown gets the exam and submit limits in seconds. The minutes are widened to qint64
// before being multiplied by 60.
Formcsdt::Formcsdt()
    : countdown_(static_cast<qint64>(runState().ExamMinutes) * 60, static_cast<qint64>(runState().SubmitMinutes) * 60)
{
    setObjectName(QStringLiteral("Formcsdt"));
    setWindowFlags(Qt::Window);
    setResizableDesign(kLogicalWidth, kLogicalHeight, kLogicalWidth, kLogicalHeight);
    buildControls();

    const RunState& state = runState();
    Label14->setText(state.AppTitle);
    setWindowTitle(state.SetTitle + QStringLiteral("——共") + QString::number(state.SetSize) + QStringLiteral("题  ")
                   + state.AppTitle + QStringLiteral("  机号：") + state.MachineName);
    // One tick a second drives the countdown from the start.
    Timer1->start(1000);
    applyColours();
    installKeys();
}

void Formcsdt::buildControls()
{
    // Created unplaced: each caller places the label itself.
    auto label = [this](const char* name, double points, const QColor& colour) {
        auto* created = new QLabel(this);
        created->setObjectName(QLatin1String(name));
        // Bank texts are shown as written: markup in them is text, as on the practice boards.
        created->setTextFormat(Qt::PlainText);
        created->setFont(designFont(song(), points));
        setTextColour(created, colour);
        return created;
    };
    auto checkBox = [this](const char* name, const QString& caption, double points, const QColor& colour) {
        auto* created = new QCheckBox(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setBackgroundRole(QPalette::Window);   // buttons fill with the Button role otherwise
        created->setFont(designFont(song(), points));
        // The caption only: the tick keeps its dark colour on the white box.
        QPalette palette = created->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        created->setPalette(palette);
        return created;
    };

    Label14 = label("Label14", 42, rgb(0xFF0000));
    Label14->setAlignment(Qt::AlignCenter);
    design().place(Label14, 540, 480, 11415, 975);

    WebBrowser1 = new HtmlView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    design().place(WebBrowser1, 142, 120, 12360, 2055);
    refuseCopyingFrom(WebBrowser1);

    Label6 = label("Label6", 12, rgb(0x00FF00));
    design().place(Label6, 120, 2280, 5295, 375);
    Label5 = label("Label5", 12, rgb(0xC0FFFF));
    design().place(Label5, 8280, 2280, 2175, 375);
    Check4 = checkBox("Check4", QStringLiteral("标记本题"), 10.5, rgb(0x80FF80));
    design().place(Check4, 11280, 2280, 1215, 255, ResizeRule::KeepHeight);
    connect(Check4, &QCheckBox::clicked, this, &Formcsdt::onMarkClicked);

    Label8 = label("Label8", 12, Qt::black);
    design().place(Label8, 240, 2640, 12255, 1575);
    Label2 = label("Label2", 12, Qt::black);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    design().place(Label2, 360, 2760, 12135, 1455);

    // Each row gets a radio button and a check box at the same place, and render shows only the
    // one its question type needs. The index is captured by value, so each handler knows its row.
    for (int i = 0; i < 5; ++i) {
        const double optionTop = kOptionTops[static_cast<size_t>(i)];
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setBackgroundRole(QPalette::Window);
        setBackground(option, rgb(0x808080));
        design().place(option, 135, optionTop, 255, 255);
        connect(option, &QRadioButton::clicked, this, [this, i] { onOptionClicked(i); });
        Option1[static_cast<size_t>(i)] = option;

        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        box->setBackgroundRole(QPalette::Window);
        setBackground(box, rgb(0x808080));
        design().place(box, 135, optionTop, 255, 255);
        connect(box, &QCheckBox::clicked, this, [this, i] { onCheckClicked(i); });
        Check1[static_cast<size_t>(i)] = box;

        auto* row = new ClickableLabel(this);
        row->setTextFormat(Qt::PlainText);
        row->setObjectName(QStringLiteral("Label3_%1").arg(i));
        row->setFont(designFont(song(), 12));
        row->setWordWrap(true);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        design().place(row, 480, kRowTops[static_cast<size_t>(i)], 11895, 555);
        connect(row, &ClickableLabel::clicked, this, [this, i] { onOptionTextClicked(i); });
        Label3[static_cast<size_t>(i)] = row;
    }

    Check3 = checkBox("Check3", QStringLiteral("显答案"), 12, Qt::white);
    design().place(Check3, 720, 7680, 1095, 375);
    // 显答案 stays hidden until SubmitTest shows it, so the key can only be shown after hand-in.
    Check3->hide();
    connect(Check3, &QCheckBox::clicked, this, &Formcsdt::onShowAnswerClicked);
    Check2 = checkBox("Check2", QStringLiteral("自翻页"), 12, Qt::white);
    design().place(Check2, 1920, 7680, 1095, 375);

    auto button = [this](const char* name, const QString& caption, double left, double top, double height) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(song(), 12));
        setButtonColour(created, rgb(0x80FF80));
        design().place(created, left, top, 1095, height);
        return created;
    };
    Command6 = button("Command6", QStringLiteral("第一题"), 3120, 7560, 615);
    Command1 = button("Command1", QStringLiteral("上一题"), 4320, 7575, 605);
    Command2 = button("Command2", QStringLiteral("下一题"), 5520, 7560, 615);
    Command5 = button("Command5", QStringLiteral("最末题"), 6720, 7560, 615);
    Command3 = button("Command3", QStringLiteral("交卷"), 7920, 7560, 615);
    // Hand-in stays disabled until the countdown allows it or the time is up.
    Command3->setEnabled(false);
    connect(Command6, &QPushButton::clicked, this, &Formcsdt::onFirstClicked);
    connect(Command1, &QPushButton::clicked, this, &Formcsdt::onPreviousClicked);
    connect(Command2, &QPushButton::clicked, this, &Formcsdt::onNextClicked);
    connect(Command5, &QPushButton::clicked, this, &Formcsdt::onLastClicked);
    connect(Command3, &QPushButton::clicked, this, &Formcsdt::SubmitTest);

    Check6 = checkBox("Check6", QStringLiteral("文字加粗"), 10.5, rgb(0x80FF80));
    design().place(Check6, 9360, 7680, 1215, 366);
    connect(Check6, &QCheckBox::clicked, this, &Formcsdt::onBoldClicked);

    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                      QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24")});
    Combo3->setCurrentText(QStringLiteral("12"));
    design().place(Combo3, 10560, 7680, 735, 360, ResizeRule::PositionOnly);
    // activated fires only on the learner's choice, so setting 12 above does not call
    // onFontSizeChosen.
    connect(Combo3, &QComboBox::activated, this, &Formcsdt::onFontSizeChosen);

    Image1 = new ClickableLabel(this, true);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(calculatorPicture(DesignLayout::pxSize(720, 600)));
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("计算器"));
    design().place(Image1, 11640, 7560, 720, 600);
    connect(Image1, &ClickableLabel::clicked, this, &Formcsdt::onCalculatorClicked);

    Label4 = label("Label4", 12, Qt::white);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    design().place(Label4, 135, 8280, 12375, 1935);

    // The view lies over everything it covers: the title behind it, and the question block under
    // the taller case pane.
    WebBrowser1->raise();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Formcsdt::onCountdownTick);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Single shot: each answer click restarts one pending auto-advance instead of queuing several.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &Formcsdt::onAutoAdvanceTick);
}

void Formcsdt::applyColours()
{
    const RunState& state = runState();
    setBackground(this, fromColourValue(state.FMcolor));
    setBackground(Label2, fromColourValue(state.TMcolor));
    setBackground(Label8, fromColourValue(state.TMcolor));
    for (QCheckBox* box : {Check2, Check3, Check4, Check6})
        setBackground(box, fromColourValue(state.FMcolor));
    // Every row starts with the plain row colour TBcolor. render and the click handlers repaint
    // chosen rows with YXcolor and key rows with DDcolor.
    for (int i = 0; i < 5; ++i)
        paintRow(i, state.TBcolor);
}

void Formcsdt::paintRow(int index, quint32 colour) { setBackground(Label3[static_cast<size_t>(index)], fromColourValue(colour)); }

// --- Countdown and hand-in ---

void Formcsdt::onCountdownTick()
{
    // At time up, the timer stops and the test is handed in automatically, even when the submit
    // time had not yet allowed it.
    if (countdown_.tick() == Countdown::Tick::TimeUp) {
        Label5->setText(QStringLiteral("时间到！"));
        Timer1->stop();
        // After the time is up the board serves only for review: it can always go back to the sheet.
        Command3->setEnabled(true);
        SubmitTest();
        return;
    }
    Label5->setText(countdown_.remainingText());
    // The button is only ever enabled here, never disabled again.
    if (countdown_.submitAllowed())
        Command3->setEnabled(true);
}

void Formcsdt::FormatTimeUsed() { runState().TimeUsedText = formatHms(countdown_.elapsed()); }

void Formcsdt::SubmitTest()
{
    RunState& state = runState();
    Check3->show();
    // A pending auto-advance would otherwise move the hidden board after the hand-in.
    Timer2->stop();
    submitted_ = true;
    // The question on screen is saved first, so its answer counts in the score.
    SaveTestAnswer();
    QString statsError;
    bool statsWritten = true;
    // Only the first hand-in is scored and counted in the question statistics. Returning from the
    // sheet and handing in again keeps the first score until Form4 clears TestScored.
    if (!state.TestScored) {
        state.TestScored = true;
        FormatTimeUsed();
        state.FirstScore = state.MarkScoring ? ScoreByMarks() : ScoreByPercentage();
        statsWritten = UpdateQuestionStats(&statsError);
    }
    hide();
    emit handedIn();
    // The statistics warning comes after the board is hidden and handedIn is emitted.
    if (!statsWritten)
        showOk(QStringLiteral("本次考试的做题次数没有全部保存到题库中。") + QLatin1Char('\n') + statsError, state.AppTitle,
               MessageIcon::Warning);
}

bool Formcsdt::mayCloseByFrame()
{
    if (submitted_) {
        // In review the frame brings the answer sheet back: the test ends only there, with its result.
        SubmitTest();
        return false;
    }
    SubmitTest();
    // A frame close before hand-in still submits. The whole minutes left are kept in ExamMinutes,
    // and the frame is allowed to close.
    runState().ExamMinutes = static_cast<int>(countdown_.remainingWholeMinutes());
    return true;
}

void Formcsdt::onUnload()
{
    // Both timers stop so no tick or auto-advance reaches an unloaded board.
    Timer1->stop();
    Timer2->stop();
}

// --- Showing a question ---

void Formcsdt::ShowTestQuestion() { showQuestion(true); }

void Formcsdt::RedrawTestQuestion() { showQuestion(false); }

void Formcsdt::showQuestion(bool withPicture)
{
    RecordSet* set = currentSet();
    // No open set or no current record shows nothing and leaves the controls as they were.
    if (!set || !set->hasCurrent())
        return;
    const int tx = set->field(QStringLiteral("tx")).toInt();
    const QString suffix = historySuffix(set->field(QStringLiteral("id")), set->field(QStringLiteral("selnum")),
                                         set->field(QStringLiteral("rightnum")));
    const QVariant bz = set->field(QStringLiteral("bz"));
    const bool marked = !bz.isNull() && bz.toBool();
    // The box is brought in line with the bz field and the value written back through setMark. A
    // null mark is unticked and thereby stored as false.
    if (Check4->isChecked() != marked || bz.isNull()) {
        Check4->setChecked(marked);
        setMark(marked);
    }
    // RedrawTestQuestion passes false, so showing the answer does not load the picture again.
    if (withPicture)
        ShowQuestionPicture(WebBrowser1);
    const ExamQuestionKind kind = examQuestionKind(tx);
    Label6->setText(kind.typeName + suffix);
    useLayout(kind.layout);
    render(kind, tx);
}

void Formcsdt::useLayout(ExamLayout layout)
{
    layout_ = layout;
    const bool compact = layout == ExamLayout::Compact;
    // Only the view height, the status line and the first two rows move; rows C to E keep their
    // compact tops. The compact values match kOptionTops and kRowTops for those two rows.
    design().setHeight(WebBrowser1, compact ? 2075.468 : 5000);
    design().setTop(Label5, compact ? 2312.709 : 5305.647);
    design().setTop(Label6, compact ? 2312.709 : 5305.647);
    design().setTop(Check4, compact ? 2302.709 : 5305.647);
    design().setTop(Label3[0], compact ? 4320 : 5787.072);
    design().setTop(Label3[1], compact ? 4965 : 6438.496);
    design().setTop(Option1[0], compact ? 4440 : 5887.072);
    design().setTop(Option1[1], compact ? 5085 : 6538.496);
}

void Formcsdt::clearOptionButtons()
{
    for (QRadioButton* option : Option1) {
        // A checked radio button in an exclusive group cannot be unchecked, so exclusivity is
        // dropped for the reset and restored after it.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void Formcsdt::render(const ExamQuestionKind& kind, int tx)
{
    RunState& state = runState();
    // Requires an open set with a current record, which showQuestion checks before calling.
    RecordSet& set = *currentSet();
    displayedType_ = tx;

    // 1. The controls the type needs.
    static const char* const fields[] = {"A", "B", "C", "D", "E"};
    const bool checkBoxes = kind.renderer == ExamRenderer::MultipleChoice;
    const bool twoRows = kind.renderer == ExamRenderer::TrueFalse || kind.renderer == ExamRenderer::SelfAssessed;
    twoRowQuestion_ = twoRows;
    for (int i = 0; i < 5; ++i) {
        // Rows C to E are shown only when their option holds a text (a question may have two to five).
        const bool shown = twoRows ? i < 2 : (i < 2 || !set.field(QLatin1String(fields[i])).toString().isEmpty());
        Label3[static_cast<size_t>(i)]->setVisible(shown);
        Option1[static_cast<size_t>(i)]->setVisible(shown && !checkBoxes);
        Check1[static_cast<size_t>(i)]->setVisible(shown && checkBoxes);
        paintRow(i, state.TBcolor);
        // Every box and radio button is cleared, so only the stored answer below ticks them again.
        Check1[static_cast<size_t>(i)]->setChecked(false);
    }
    clearOptionButtons();

    // 2. The numbered question.
    const int position = set.absolutePosition();
    // The number is the record's absolute position; the question text is decoded with the question
    // key.
    Label2->setText(QString::number(position) + QStringLiteral("、")
                    + DecodeStoredText(set.field(QStringLiteral("tm")).toString(), state.QuestionKey, kQuestionDivisor));

    // 3. The option texts.
    if (kind.renderer == ExamRenderer::TrueFalse) {
        Label3[0]->setText(QStringLiteral("A、正确"));
        Label3[1]->setText(QStringLiteral("B、错误"));
    } else if (kind.renderer == ExamRenderer::SelfAssessed) {
        Label3[0]->setText(QStringLiteral("A、会做"));
        Label3[1]->setText(QStringLiteral("B、不会"));
    } else {
        for (int i = 0; i < 5; ++i)
            Label3[static_cast<size_t>(i)]->setText(QString(QChar(u'A' + i)) + QStringLiteral("、")
                                                    + set.field(QLatin1String(fields[i])).toString());
    }

    // 4. The learner's answer.
    state.CurrentPosition = position;
    // CurrentPosition, set just above, is where SaveTestAnswer later writes the controls' answer.
    // The stored answer holds digits 1 to 5 for options A to E: "13" paints rows A and C and ticks
    // their boxes, and any other character is skipped.
    const QString answer = state.UserAnswerList.at(position);
    for (QChar digit : answer) {
        const int index = digit.unicode() - u'1';
        if (index < 0 || index >= 5)
            continue;
        paintRow(index, state.YXcolor);
        if (checkBoxes)
            Check1[static_cast<size_t>(index)]->setChecked(true);
        else
            Option1[static_cast<size_t>(index)]->setChecked(true);
    }

    // 5. The key and the explanation, only while "显答案" is ticked.
    if (Check3->isChecked()) {
        for (QChar digit : state.AnswerKeyList.at(position)) {
            const int index = digit.unicode() - u'1';
            if (index < 0 || index >= 5)
                continue;
            paintRow(index, state.DDcolor);
            // repaint draws the key colour at once instead of waiting for the event loop.
            Label3[static_cast<size_t>(index)]->repaint();
        }
        const QString explanation =
            DecodeStoredText(set.field(QStringLiteral("jx")).toString(), state.ExplanationKey, kQuestionDivisor);
        // Label4 is not cleared here when 显答案 is unticked; onShowAnswerClicked clears it.
        Label4->setText(CorrectAnswerTag() + explanation);
    }
}

// --- Answering ---

void Formcsdt::SaveTestAnswer()
{
    std::array<bool, 5> ticked{};
    std::array<bool, 5> selected{};
    for (size_t i = 0; i < 5; ++i) {
        ticked[i] = Check1[i]->isChecked();
        selected[i] = Option1[i]->isChecked();
    }
    RunState& state = runState();
    // Both control sets are read, and the question type of the shown question picks whether the
    // boxes or the radio buttons make the answer.
    state.UserAnswerList.set(state.CurrentPosition, answerFromControls(ticksCheckBoxes(displayedType_, true), ticked, selected));
}

void Formcsdt::onOptionClicked(int index)
{
    const RunState& state = runState();
    // A click on an already checked radio button keeps it checked. Every row then returns to the
    // plain colour before the chosen one is painted.
    Option1[static_cast<size_t>(index)]->setChecked(true);
    for (int i = 0; i < 5; ++i)
        paintRow(i, state.TBcolor);
    paintRow(index, state.YXcolor);
}

void Formcsdt::onCheckClicked(int index)
{
    const RunState& state = runState();
    paintRow(index, Check1[static_cast<size_t>(index)]->isChecked() ? state.YXcolor : state.TBcolor);
}

void Formcsdt::onOptionTextClicked(int index)
{
    // Clicking an option's text acts like clicking its control: box types toggle the box, other
    // types choose the radio button.
    if (ticksCheckBoxes(displayedType_, true)) {
        QCheckBox* box = Check1[static_cast<size_t>(index)];
        box->setChecked(!box->isChecked());
        onCheckClicked(index);
    } else {
        paintRow(index, runState().YXcolor);
        Option1[static_cast<size_t>(index)]->setChecked(false);
        onOptionClicked(index);
    }
    if (Check2->isChecked()) {
        // With 自翻页 ticked, the next question follows after 500 ms for types 1 and 3 and after 2000
        // ms for the others. Otherwise focus moves to 下一题, so the next key press goes there.
        const bool quick = displayedType_ == 1 || displayedType_ == 3;
        Timer2->start(quick ? 500 : 2000);
    } else {
        Command2->setFocus();
    }
}

void Formcsdt::onAutoAdvanceTick()
{
    // onNextClicked already stops the timer through navigate; the stop here has no further effect.
    onNextClicked();
    Timer2->stop();
}

// --- Navigation ---

template <class Move>
void Formcsdt::navigate(Move move)
{
    Timer2->stop();
    // The answer must be saved before ShowTestQuestion, which resets the controls and moves
    // CurrentPosition to the new record.
    SaveTestAnswer();
    if (RecordSet* set = currentSet())
        move(*set);
    ShowTestQuestion();
}

void Formcsdt::onFirstClicked()
{
    navigate([](RecordSet& set) { set.moveFirst(); });
}

void Formcsdt::onPreviousClicked()
{
    navigate([](RecordSet& set) {
        if (!set.bof())
            set.movePrevious();
        // movePrevious on the first record leaves the set before its start, and moveFirst puts it
        // back, so 上一题 on record 1 stays on record 1.
        if (set.bof() && set.recordCount() > 0)
            set.moveFirst();
    });
}

void Formcsdt::onNextClicked()
{
    navigate([](RecordSet& set) {
        if (!set.eof())
            set.moveNext();
        // Likewise, moving past the last record returns to it, so 下一题 at the end stays put.
        if (set.eof() && set.recordCount() > 0)
            set.moveLast();
    });
}

void Formcsdt::onLastClicked()
{
    navigate([](RecordSet& set) { set.moveLast(); });
}

// --- Review, mark, fonts, calculator ---

void Formcsdt::onShowAnswerClicked()
{
    // Saved first, because redrawing sets the controls again from UserAnswerList.
    SaveTestAnswer();
    if (Check3->isChecked())
        RedrawTestQuestion();
    else
        Label4->setText(QString());
}

void Formcsdt::onMarkClicked() { setMark(Check4->isChecked()); }

void Formcsdt::setMark(bool marked)
{
    RecordSet* set = currentSet();
    if (!set || !set->hasCurrent())
        return;
    set->setField(QStringLiteral("bz"), marked);
    // When the update fails, the box is set back from the field, which keeps the box matched to
    // the record.
    if (!set->update()) {
        // The box shows what the table really holds.
        Check4->setChecked(!set->field(QStringLiteral("bz")).isNull() && set->field(QStringLiteral("bz")).toBool());
        showOk(QStringLiteral("标记没有保存到题库中。") + QLatin1Char('\n') + set->lastError(), runState().AppTitle,
               MessageIcon::Warning);
    }
}

void Formcsdt::applyTextFont()
{
    const double size = Combo3->currentText().toDouble();
    const bool bold = Check6->isChecked();
    QList<QLabel*> texts{Label2, Label4};
    for (ClickableLabel* row : Label3)
        texts << row;
    for (QLabel* text : texts) {
        QFont font = text->font();
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(bold);
        text->setFont(font);
    }
}

void Formcsdt::onFontSizeChosen() { applyTextFont(); }

void Formcsdt::onBoldClicked() { applyTextFont(); }

void Formcsdt::onCalculatorClicked() { platform().startCalculator(); }
