#include "practice/PracticeBoard.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "core/Answers.h"
#include "platform/BoxLook.h"
#include "practice/OptionRow.h"
#include "core/PracticeDisplayText.h"
#include "core/PracticeJudging.h"
#include "core/PracticeResult.h"
#include "practice/ScrollingText.h"
#include "core/PracticeSetBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
const QString kUnsupported = QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！");
const QString kAllRight = QStringLiteral("恭喜你，已全部正确！");
const char* const kOptionFields[5] = {"A", "B", "C", "D", "E"};

RecordSet* currentSet()
{
    RecordSet* set = runState().CurrentSet.get();
    return set && set->isOpen() ? set : nullptr;
}

RecordSet* currentRecord()
{
    RecordSet* set = currentSet();
    return set && set->hasCurrent() ? set : nullptr;
}

QLabel* textLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The captions of the option check boxes hold blanks for the seconds boxes; a font with
// half-width blanks (as the design font has) leaves them room.
QFont checkBoxFont()
{
    QFont font = designFont(QStringLiteral("宋体"), 10.5);
    font.setFamilies({QStringLiteral("NSimSun"), QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("宋体")});
    return font;
}

QCheckBox* optionCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(checkBoxFont());
    setTextColour(box, rgb(0x80FF80));
    return box;
}

QComboBox* secondsBox(QWidget* parent, const char* name, const QStringList& items, const QString& chosen)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(items);
    box->setCurrentText(chosen);
    box->setFont(designFont(QStringLiteral("宋体"), 10.5));
    setTextColour(box, Qt::black);
    return box;
}

// A seconds box lies on the blanks of its check box's caption ("自动翻页       秒"), in the box
// itself so that it stays there at every window size; the blanks are widened to hold it.
void fitOnBlanks(QCheckBox* box, QComboBox* seconds)
{
    constexpr int kWidestBox = 38;
    constexpr int kNarrowestBox = 24;
    const QString caption = box->text();
    const int blanksAt = caption.indexOf(QLatin1Char(' '));
    const int afterBlanks = caption.lastIndexOf(QLatin1Char(' ')) + 1;
    if (blanksAt < 0)
        return;
    const QFontMetrics metrics(box->font());
    const int before = metrics.horizontalAdvance(caption.left(blanksAt));
    const int blanks = metrics.horizontalAdvance(caption.left(afterBlanks)) - before;
    const int width = std::clamp(blanks - 4, kNarrowestBox, kWidestBox);
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = caption;
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int height = std::min(box->height() - 2, 22);
    seconds->setGeometry(contents.left() + before + (blanks - width) / 2, (box->height() - height) / 2, width, height);
}

// Seconds typed or chosen in a combo box as a timer interval; nothing when the text is not a usable
// number of seconds.
std::optional<int> intervalOf(const QComboBox* seconds)
{
    bool ok = false;
    const double value = seconds->currentText().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double ms = std::round(value * 1000.0);
    if (!(ms >= 1.0 && ms <= static_cast<double>(INT_MAX)))
        return std::nullopt;
    return static_cast<int>(ms);
}
}

PracticeBoard::PracticeBoard()
{
    buildControls();
    connectControls();
}

PracticeBoard::~PracticeBoard() = default;

void PracticeBoard::buildControls()
{
    setFont(designFont(QStringLiteral("宋体"), 12));
    const QFont text12 = designFont(QStringLiteral("宋体"), 12);

    Label6 = textLabel(this, "Label6");
    Label6->setFont(text12);
    setTextColour(Label6, rgb(0x00FF00));
    Label10 = textLabel(this, "Label10");
    Label10->setFont(designFont(QStringLiteral("黑体"), 15, true));
    setTextColour(Label10, rgb(0xFFFF80));
    Label5 = textLabel(this, "Label5");
    Label5->setFont(text12);
    setTextColour(Label5, rgb(0xC0FFFF));
    Check4 = optionCheckBox(this, "Check4", QStringLiteral("标记本题"));

    Label8 = textLabel(this, "Label8");
    Label2Area = new ScrollingText(this);
    Label2Area->setObjectName(QStringLiteral("Label2Area"));
    Label2 = Label2Area->label();
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(text12);
    setTextColour(Label2, Qt::black);

    for (int row = 0; row < 5; ++row) {
        auto* rowLabel = new OptionRow(this);
        rowLabel->setObjectName(QStringLiteral("Label3_%1").arg(row));
        rowLabel->setFont(text12);
        setTextColour(rowLabel, Qt::black);
        Label3[row] = rowLabel;

        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(row));
        // The board keeps one option chosen itself: a click on the chosen one keeps it chosen.
        option->setAutoExclusive(false);
        setBoxBackground(option, rgb(0x808080));
        Option1[row] = option;

        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(row));
        setBoxBackground(box, rgb(0x808080));
        Check1[row] = box;
    }

    // The judgment marks lie over the question block, so they are made after it.
    const QFont markFont = designFont(QStringLiteral("黑体"), 42, true);
    Label11 = textLabel(this, "Label11");
    Label11->setText(QStringLiteral("√"));
    Label11->setFont(markFont);
    Label11->setAlignment(Qt::AlignCenter);
    setTextColour(Label11, rgb(0x008000));
    Label11->hide();
    Label12 = textLabel(this, "Label12");
    Label12->setText(QStringLiteral("×"));
    Label12->setFont(markFont);
    Label12->setAlignment(Qt::AlignCenter);
    setTextColour(Label12, rgb(0xFF0000));
    Label12->hide();

    Check2 = optionCheckBox(this, "Check2", QStringLiteral("自动翻页       秒"));
    Combo1 = secondsBox(Check2, "Combo1", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                        QStringLiteral("1"));
    Check3 = optionCheckBox(this, "Check3", QStringLiteral("多选判断       秒"));
    Combo2 = secondsBox(Check3, "Combo2", {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, QStringLiteral("3"));

    auto button = [this, &text12](const char* name, const QString& caption) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(text12);
        setButtonColour(created, rgb(0x80FF80));
        return created;
    };
    Command1 = button("Command1", QStringLiteral("上一题"));
    Command2 = button("Command2", QStringLiteral("下一题"));
    Command3 = button("Command3", QStringLiteral("确定"));
    Command4 = button("Command4", QStringLiteral("交卷"));

    Check6 = optionCheckBox(this, "Check6", QStringLiteral("文字加粗"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setFont(designFont(QStringLiteral("宋体"), 10.5));
    Image1 = new ClickableLabel(this, true);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("计算器"));

    Check5 = optionCheckBox(this, "Check5", QString());
    Label13 = new ClickableLabel(this, true);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFont(text12);
    setTextColour(Label13, rgb(0xFFC0FF));
    Label9 = new ClickableLabel(this, true);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setFont(text12);
    setTextColour(Label9, rgb(0xC0C0FF));

    Label4Area = new ScrollingText(this);
    Label4Area->setObjectName(QStringLiteral("Label4Area"));
    Label4 = Label4Area->label();
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(text12);
    setTextColour(Label4, rgb(0xFFFFFF));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
}

void PracticeBoard::connectControls()
{
    for (int row = 0; row < 5; ++row) {
        connect(Label3[row], &ClickableLabel::clicked, this, [this, row] { onRowClicked(row); });
        connect(Option1[row], &QRadioButton::clicked, this, [this, row] {
            selectOption(row);
            onOptionClicked(row);
        });
        connect(Check1[row], &QCheckBox::clicked, this, [this, row] { onTickBoxClicked(row); });
    }
    connect(Command1, &QPushButton::clicked, this, &PracticeBoard::onPreviousClicked);
    connect(Command2, &QPushButton::clicked, this, &PracticeBoard::onNextClicked);
    connect(Command3, &QPushButton::clicked, this, &PracticeBoard::onConfirmClicked);
    connect(Command4, &QPushButton::clicked, this, &PracticeBoard::onHandInClicked);
    connect(Check4, &QCheckBox::clicked, this, &PracticeBoard::onMarkClicked);
    connect(Check6, &QCheckBox::clicked, this, &PracticeBoard::onBoldClicked);
    connect(Combo1, &QComboBox::editTextChanged, this, &PracticeBoard::onAutoAdvanceSecondsChanged);
    connect(Combo2, &QComboBox::editTextChanged, this, &PracticeBoard::onJudgingDelaySecondsChanged);
    connect(Label9, &ClickableLabel::clicked, this, &PracticeBoard::onEditorLinkClicked);
    connect(Label13, &ClickableLabel::clicked, this, &PracticeBoard::onColourLinkClicked);
    connect(Image1, &ClickableLabel::clicked, this, &PracticeBoard::onCalculatorClicked);
    connect(Timer1, &QTimer::timeout, this, &PracticeBoard::onClockTick);
    connect(Timer2, &QTimer::timeout, this, &PracticeBoard::onAutoAdvanceTick);
    connect(Timer3, &QTimer::timeout, this, &PracticeBoard::onDelayedJudgingTick);
}

void PracticeBoard::completeLoad(const QStringList& fontSizes)
{
    practiceFinished_ = false;
    practiceRate_ = 0;
    const RunState& state = runState();
    setWindowTitle(state.SetTitle + QStringLiteral("——共") + QString::number(state.SetSize) + QStringLiteral("题  ")
                   + state.AppTitle + QStringLiteral("  机号：") + state.MachineName);

    fitOnBlanks(Check2, Combo1);
    fitOnBlanks(Check3, Combo2);
    Image1->setPixmap(calculatorPicture(Image1->size()));
    Image1->setScaledContents(true);
    Combo3->addItems(fontSizes);
    Combo3->setCurrentText(QStringLiteral("12"));
    connect(Combo3, &QComboBox::currentTextChanged, this, &PracticeBoard::onFontSizeChosen);
    // The delays start from the seconds shown; only a row click or "确定" starts one.
    if (const auto interval = intervalOf(Combo1))
        Timer2->setInterval(*interval);
    if (const auto interval = intervalOf(Combo2))
        Timer3->setInterval(*interval);

    elapsedSeconds_ = 0;
    Label5->setText(QStringLiteral("已用时间 ") + formatHms(0));
    Label10->setText(rateText(0));
    Timer1->setInterval(1000);
    Timer1->start();
    applyColours();
}

void PracticeBoard::applyColours()
{
    const RunState& state = runState();
    const QColor board = fromColourValue(state.FMcolor);
    setBackground(this, board);
    setBackground(Label8, fromColourValue(state.TMcolor));
    setBackground(Label2, fromColourValue(state.TMcolor));
    for (QCheckBox* box : {Check2, Check3, Check4, Check5, Check6})
        setBoxBackground(box, board);
}

// ---------------------------------------------------------------------------------------------
// Display

void PracticeBoard::ShowPracticeQuestion()
{
    RecordSet* set = currentRecord();
    if (!set)
        return;
    const int tx = set->field(QStringLiteral("tx")).toInt();
    const QString suffix = headerSuffix(set->field(QStringLiteral("id")).toInt(), set->field(QStringLiteral("selnum")).toInt(),
                                        set->field(QStringLiteral("rightnum")).toInt());
    const bool marked = set->field(QStringLiteral("bz")).toBool();
    if (Check4->isChecked() != marked) {
        // Changing the box writes it back, as a click does (a Null mark becomes false).
        Check4->setChecked(marked);
        onMarkClicked();
    }
    beforeQuestionShown();
    const std::optional<DisplayRule> rule = displayRuleFor(tx);
    if (!rule)
        return;
    Label6->setText(rule->typeName + suffix);
    applyLayoutFor(tx);
    switch (rule->renderer) {
    case Renderer::SingleChoice: renderSingleChoice(); break;
    case Renderer::MultipleChoice: renderMultipleChoice(); break;
    case Renderer::TrueFalse: renderTwoRows(QStringLiteral("A、正确"), QStringLiteral("B、错误")); break;
    case Renderer::SelfAssessment: renderTwoRows(QStringLiteral("A、会做"), QStringLiteral("B、不会")); break;
    }
    Command3->setVisible(rule->confirmShown);
}

void PracticeBoard::beginRender()
{
    Label11->hide();
    Label12->hide();
    Label4->setText(QString());
}

void PracticeBoard::setQuestionLine()
{
    const RecordSet& set = *currentRecord();
    Label2->setText(questionLine(set.absolutePosition(), decodedQuestionText(set.field(QStringLiteral("tm")))));
    Label2Area->ensureVisible(0, 0);
}

// Rows A to D from the option fields, and row E with its answer control when E holds a text.
void PracticeBoard::setOptionRows(int controls)
{
    const RecordSet& set = *currentRecord();
    for (int row = 0; row < 4; ++row)
        Label3[row]->setText(optionRowText(row, set.field(QLatin1String(kOptionFields[row]))));
    const QVariant e = set.field(QStringLiteral("E"));
    QWidget* fifth = controls == 0 ? static_cast<QWidget*>(Option1[4]) : static_cast<QWidget*>(Check1[4]);
    if (hasOptionText(e)) {
        Label3[4]->setText(optionRowText(4, e));
        Label3[4]->show();
        fifth->show();
    } else {
        Label3[4]->hide();
        fifth->hide();
    }
}

void PracticeBoard::renderSingleChoice()
{
    beginRender();
    RunState& state = runState();
    for (int row = 0; row < 4; ++row)
        Option1[row]->show();
    Label3[2]->show();
    Label3[3]->show();
    for (QCheckBox* box : Check1)
        box->hide();
    for (int row = 0; row < 5; ++row) {
        setRowColour(row, state.TBcolor);
        Option1[row]->setChecked(false);
    }
    setQuestionLine();
    setOptionRows(0);
    state.CurrentPosition = currentRecord()->absolutePosition();
    const QString given = state.UserAnswerList.at(state.CurrentPosition);
    const int row = given.toInt() - 1;
    if (!given.isEmpty() && row >= 0 && row < 5) {
        // The answer of this pass is drawn again; it is not judged anew.
        selectOption(row);
        onOptionClicked(row);
    }
}

void PracticeBoard::renderMultipleChoice()
{
    beginRender();
    RunState& state = runState();
    for (QRadioButton* option : Option1)
        option->hide();
    for (int row = 0; row < 4; ++row)
        Check1[row]->show();
    Label3[2]->show();
    Label3[3]->show();
    for (int row = 0; row < 5; ++row) {
        setRowColour(row, state.TBcolor);
        Check1[row]->setChecked(false);
    }
    setQuestionLine();
    setOptionRows(1);
    state.CurrentPosition = currentRecord()->absolutePosition();
    const QString given = state.UserAnswerList.at(state.CurrentPosition);
    const QString key = state.AnswerKeyList.at(state.CurrentPosition);
    if (given.isEmpty())
        return;
    showMarks(isRightAnswer(given, key));
    for (QChar digit : given) {
        const int row = digit.unicode() - u'1';
        if (row < 0 || row > 4)
            continue;
        Check1[row]->setChecked(true);
        onTickBoxClicked(row);
        setRowColour(row, key.contains(digit) ? state.DDcolor : state.DCcolor);
    }
    Label4->setText(explanationText(currentRecord()->field(QStringLiteral("jx"))));
}

void PracticeBoard::renderTwoRows(const QString& first, const QString& second)
{
    beginRender();
    RunState& state = runState();
    Option1[0]->show();
    Option1[1]->show();
    for (int row = 2; row < 5; ++row) {
        Option1[row]->hide();
        Label3[row]->hide();
    }
    for (QCheckBox* box : Check1)
        box->hide();
    for (int row = 0; row < 2; ++row) {
        setRowColour(row, state.TBcolor);
        Option1[row]->setChecked(false);
    }
    setQuestionLine();
    Label3[0]->setText(first);
    Label3[1]->setText(second);
    state.CurrentPosition = currentRecord()->absolutePosition();
    const QString given = state.UserAnswerList.at(state.CurrentPosition);
    const int row = given.toInt() - 1;
    if (given.isEmpty() || row < 0 || row > 1)
        return;
    // The answer of this pass is drawn again (row colour, mark, explanation); it is not judged anew.
    selectOption(row);
    onOptionClicked(row);
}

// ---------------------------------------------------------------------------------------------
// Judging

void PracticeBoard::selectOption(int row)
{
    for (int other = 0; other < 5; ++other)
        Option1[other]->setChecked(other == row);
}

void PracticeBoard::setRowColour(int row, quint32 colour) { setBackground(Label3[row], fromColourValue(colour)); }

void PracticeBoard::showMarks(bool right)
{
    Label11->setVisible(right);
    Label12->setVisible(!right);
}

void PracticeBoard::onOptionClicked(int row)
{
    RecordSet* set = currentRecord();
    if (!set || row < 0 || row > 4)
        return;
    RunState& state = runState();
    for (int other = 0; other < 5; ++other)
        setRowColour(other, state.TBcolor);
    state.CurrentPosition = set->absolutePosition();
    const Judgment judgment = JudgePracticeAnswer(QString::number(row + 1));
    setRowColour(row, judgment.right ? state.DDcolor : state.DCcolor);
    showMarks(judgment.right);
    // A redrawn answer of this pass plays nothing.
    if (judgment.first)
        playJudgmentSound(judgment.right);
    showRateAndExplanation();
    if (!judgment.rowSaved)
        reportRowNotSaved(judgment.rowError);
}

QString PracticeBoard::ReadTickedAnswer()
{
    RunState& state = runState();
    state.CurrentPosition = currentRecord() ? currentRecord()->absolutePosition() : 0;
    const QString key = state.AnswerKeyList.at(state.CurrentPosition);
    bool ticked[5] = {};
    for (int row = 0; row < 5; ++row) {
        ticked[row] = Check1[row]->isChecked();
        if (ticked[row])
            setRowColour(row, key.contains(QChar(u'1' + row)) ? state.DDcolor : state.DCcolor);
    }
    return answerOfTicked(ticked);
}

void PracticeBoard::onConfirmClicked()
{
    Timer3->stop();
    if (!currentRecord())
        return;
    const QString answer = ReadTickedAnswer();
    // Nothing ticked is no answer: nothing is judged and nothing counted.
    if (answer.isEmpty())
        return;
    const Judgment judgment = JudgePracticeAnswer(answer);
    showMarks(judgment.right);
    // "确定" sounds at every press, a re-judgment included.
    playJudgmentSound(judgment.right);
    showRateAndExplanation();
    if (Check2->isChecked())
        armTimer(Timer2, Combo1);
    else
        Command2->setFocus();
    if (!judgment.rowSaved)
        reportRowNotSaved(judgment.rowError);
}

void PracticeBoard::onRowClicked(int row)
{
    RecordSet* set = currentRecord();
    if (!set || row < 0 || row > 4)
        return;
    if (isCheckBoxRow(set->field(QStringLiteral("tx")).toInt())) {
        Check1[row]->setChecked(!Check1[row]->isChecked());
        onTickBoxClicked(row);
        if (Check3->isChecked())
            armTimer(Timer3, Combo2);   // judged that long after the last click
        return;
    }
    selectOption(row);
    onOptionClicked(row);
    if (Check2->isChecked())
        armTimer(Timer2, Combo1);
    else
        Command2->setFocus();
}

void PracticeBoard::onTickBoxClicked(int row)
{
    if (row < 0 || row > 4)
        return;
    const RunState& state = runState();
    setRowColour(row, Check1[row]->isChecked() ? state.YXcolor : state.TBcolor);
}

void PracticeBoard::showRateAndExplanation()
{
    const RunState& state = runState();
    practiceRate_ = practiceRateOf(state.FirstRightCount, state.FirstAnswerCount);
    Label10->setText(rateText(practiceRate_));
    if (const RecordSet* set = currentRecord())
        Label4->setText(explanationText(set->field(QStringLiteral("jx"))));
    Label4Area->ensureVisible(0, 0);
}

void PracticeBoard::playJudgmentSound(bool right)
{
    if (Check5->isChecked())
        platform().playSound(right ? rightSoundPath() : wrongSoundPath());
}

void PracticeBoard::reportRowNotSaved(const QString& reason)
{
    showOk(QStringLiteral("本题的做题次数没有保存到题库中。") + QLatin1Char('\n') + reason, runState().AppTitle,
           MessageIcon::Warning);
}

// ---------------------------------------------------------------------------------------------
// Delays and clock

void PracticeBoard::armTimer(QTimer* timer, QComboBox* seconds)
{
    // Seconds that are not a number leave the interval as it was.
    if (const auto interval = intervalOf(seconds))
        timer->setInterval(*interval);
    if (timer->interval() > 0)
        timer->start();
}

void PracticeBoard::onAutoAdvanceSecondsChanged()
{
    if (const auto interval = intervalOf(Combo1))
        Timer2->setInterval(*interval);
}

void PracticeBoard::onJudgingDelaySecondsChanged()
{
    // Typing alone never starts the delay; the next row click does.
    if (const auto interval = intervalOf(Combo2))
        Timer3->setInterval(*interval);
}

void PracticeBoard::onAutoAdvanceTick()
{
    Timer2->stop();
    onNextClicked();
}

void PracticeBoard::onDelayedJudgingTick()
{
    Timer3->stop();
    onConfirmClicked();
}

void PracticeBoard::onClockTick()
{
    ++elapsedSeconds_;
    Label5->setText(QStringLiteral("已用时间 ") + formatHms(elapsedSeconds_));
}

void PracticeBoard::stopDelays()
{
    Timer2->stop();
    Timer3->stop();
}

// ---------------------------------------------------------------------------------------------
// Navigation and the end of a practice

void PracticeBoard::onPreviousClicked()
{
    stopDelays();
    RecordSet* set = currentSet();
    if (!set)
        return;
    if (!set->bof())
        set->movePrevious();
    if (set->bof() && set->recordCount() > 0)
        set->moveFirst();
    ShowPracticeQuestion();
}

void PracticeBoard::onNextClicked()
{
    stopDelays();
    RecordSet* set = currentSet();
    if (!set)
        return;
    if (!set->eof())
        set->moveNext();
    if (!set->eof()) {
        ShowPracticeQuestion();
        return;
    }
    if (set->recordCount() == 0)
        return;
    endOfSet();
}

void PracticeBoard::endOfSet()
{
    RunState& state = runState();
    if (state.FirstRightCount >= state.SetSize) {
        showOk(kAllRight, state.AppTitle);
        FinishPractice();
        return;
    }
    if (platform().showMessage(QStringLiteral("是否错题重做？"), MessageButtons::YesNo, MessageIcon::Information, state.AppTitle)
        != MessageAnswer::Yes) {
        FinishPractice();
        return;
    }
    CloseCurrentSet();
    QString error;
    switch (ReopenRedoSet(&error)) {
    case SetOpening::Opened:
        emit redoSetOpened();
        return;
    case SetOpening::Failed:
        showOk(QStringLiteral("错题没有选出来，本次练习到此结束。") + QLatin1Char('\n') + error, state.AppTitle,
               MessageIcon::Warning);
        FinishPractice();
        return;
    case SetOpening::Empty:
        // Nothing is left to redo.
        FinishPractice();
        return;
    }
}

void PracticeBoard::onHandInClicked()
{
    const RunState& state = runState();
    if (state.FirstRightCount >= state.SetSize) {
        showOk(kAllRight, state.AppTitle);
    } else if (platform().showMessage(QStringLiteral("还没有全部做完或做对，确认交卷？"), MessageButtons::YesNo,
                                      MessageIcon::Information, state.AppTitle)
               != MessageAnswer::Yes) {
        return;
    }
    FinishPractice();
}

void PracticeBoard::FinishPractice()
{
    if (practiceFinished_)
        return;
    practiceFinished_ = true;
    Timer1->stop();
    stopDelays();
    const QString title = runState().AppTitle;
    QString reason;
    const bool stored = RecordPracticeResult(practiceRate_, elapsedSeconds_, &reason);
    CloseCurrentSet();
    CloseQuestionDb();
    unload();
    emit finished();
    if (!stored)
        showOk(resultNotSavedText(reason), title, MessageIcon::Warning);
}

void PracticeBoard::onUnload()
{
    Timer1->stop();
    stopDelays();
    // Closing the window of a practice not yet ended records it like "交卷".
    if (!practiceFinished_)
        FinishPractice();
}

// ---------------------------------------------------------------------------------------------
// Fonts, mark, links

std::array<QLabel*, 7> PracticeBoard::textLabels() const
{
    return {Label2, Label4, Label3[0], Label3[1], Label3[2], Label3[3], Label3[4]};
}

void PracticeBoard::onFontSizeChosen()
{
    bool ok = false;
    const double points = Combo3->currentText().toDouble(&ok);
    if (!ok || points <= 0)
        return;
    for (QLabel* label : textLabels()) {
        QFont font = label->font();
        font.setPointSizeF(points);
        label->setFont(font);
    }
    // A row keeps room for one line of the new size.
    for (ClickableLabel* row : Label3)
        design().setRect(row, design().currentRect(row));
}

void PracticeBoard::onBoldClicked()
{
    for (QLabel* label : textLabels()) {
        QFont font = label->font();
        font.setBold(Check6->isChecked());
        label->setFont(font);
    }
}

void PracticeBoard::onMarkClicked()
{
    RecordSet* set = currentRecord();
    if (!set)
        return;
    set->setField(QStringLiteral("bz"), Check4->isChecked());
    if (!set->update()) {
        Check4->setChecked(set->field(QStringLiteral("bz")).toBool());
        showOk(QStringLiteral("标记没有保存到题库中。") + QLatin1Char('\n') + set->lastError(), runState().AppTitle,
               MessageIcon::Warning);
    }
}

void PracticeBoard::onEditorLinkClicked()
{
    runState().CaseBoardActive = isCaseBoard();
    // The screen opened tells the learner itself when it cannot open; the board then stays.
    emit editorRequested();
}

void PracticeBoard::onColourLinkClicked()
{
    runState().CaseBoardActive = isCaseBoard();
    emit colourSchemeRequested();
}

void PracticeBoard::stepAside()
{
    stopDelays();
    hide();
}

void PracticeBoard::onCalculatorClicked()
{
    if (!platform().startCalculator())
        showOk(kUnsupported, runState().AppTitle);
}
