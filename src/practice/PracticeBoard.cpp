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
#include <QTimer>
#include <algorithm>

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

}

// ---------------------------------------------------------------------------------------------
// Display

PracticeBoard::DisplayRule PracticeBoard::displayRuleOf(const QuestionType& type, bool casePane)
{
    DisplayRule rule;
    rule.typeName = QString::fromUtf8(type.boardName);
    switch (answerControls(type.code, casePane)) {
    case AnswerControls::OptionButtons: rule.renderer = Renderer::SingleChoice; break;
    case AnswerControls::CheckBoxes:
        rule.renderer = Renderer::MultipleChoice;
        rule.confirmShown = true;
        break;
    case AnswerControls::TrueFalse: rule.renderer = Renderer::TrueFalse; break;
    // Case and composite questions are self-assessed with the option buttons; "确定" would judge the
    // hidden check boxes of the last multiple-choice question instead, so it is hidden.
    case AnswerControls::SelfAssessment: rule.renderer = Renderer::SelfAssessment; break;
    }
    return rule;
}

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
    twoRowQuestion_ = rule->renderer == Renderer::TrueFalse || rule->renderer == Renderer::SelfAssessment;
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

// Rows A and B from the option fields, and rows C to E with their answer controls when they hold a
// text: a question of two or three options shows no empty rows.
void PracticeBoard::setOptionRows(int controls)
{
    const RecordSet& set = *currentRecord();
    for (int row = 0; row < 5; ++row) {
        const QVariant option = set.field(QLatin1String(kOptionFields[row]));
        QWidget* control = controls == 0 ? static_cast<QWidget*>(Option1[row]) : static_cast<QWidget*>(Check1[row]);
        const bool shown = row < 2 || hasOptionText(option);
        Label3[row]->setText(shown ? optionRowText(row, option) : QString());
        Label3[row]->setVisible(shown);
        control->setVisible(shown);
    }
}

void PracticeBoard::renderSingleChoice()
{
    beginRender();
    RunState& state = runState();
    for (QCheckBox* box : Check1)
        box->hide();
    for (int row = 0; row < 5; ++row) {
        setRowColour(row, state.TBcolor);
        Option1[row]->setChecked(false);
    }
    setQuestionLine();
    setOptionRows(0);
    flow_.enterCurrentQuestion();
    const QString given = flow_.givenAnswer();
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
    for (int row = 0; row < 5; ++row) {
        setRowColour(row, state.TBcolor);
        Check1[row]->setChecked(false);
    }
    setQuestionLine();
    setOptionRows(1);
    flow_.enterCurrentQuestion();
    const QString given = flow_.givenAnswer();
    const QString key = flow_.key();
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
    flow_.enterCurrentQuestion();
    const QString given = flow_.givenAnswer();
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
    const Judgment judgment = flow_.judgeRow(row);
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
    const RunState& state = runState();
    flow_.enterCurrentQuestion();
    const QString key = flow_.key();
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
    // Nothing ticked is no answer: nothing is judged and nothing counted.
    const std::optional<Judgment> ticked = flow_.judgeAnswer(ReadTickedAnswer());
    if (!ticked)
        return;
    const Judgment& judgment = *ticked;
    showMarks(judgment.right);
    // "确定" sounds at every press, a re-judgment included.
    playJudgmentSound(judgment.right);
    showRateAndExplanation();
    // Told before the delay is armed, so that no delay runs out behind the box.
    if (!judgment.rowSaved)
        reportRowNotSaved(judgment.rowError);
    if (Check2->isChecked())
        armTimer(Timer2, Combo1);
    else
        Command2->setFocus();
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
    Label10->setText(rateText(flow_.rate()));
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
    stopDelays();
    showOk(QStringLiteral("本题的做题次数没有保存到题库中。") + QLatin1Char('\n') + reason, runState().AppTitle,
           MessageIcon::Warning);
}

// ---------------------------------------------------------------------------------------------
// Delays and clock

void PracticeBoard::armTimer(QTimer* timer, QComboBox* seconds)
{
    // Seconds that are not a number leave the interval as it was.
    if (const auto interval = PracticeFlow::intervalOfSeconds(seconds->currentText()))
        timer->setInterval(*interval);
    if (timer->interval() > 0)
        timer->start();
}

void PracticeBoard::onAutoAdvanceSecondsChanged()
{
    if (const auto interval = PracticeFlow::intervalOfSeconds(Combo1->currentText()))
        Timer2->setInterval(*interval);
}

void PracticeBoard::onJudgingDelaySecondsChanged()
{
    // Typing alone never starts the delay; the next row click does.
    if (const auto interval = PracticeFlow::intervalOfSeconds(Combo2->currentText()))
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
    flow_.tick();
    Label5->setText(flow_.elapsedText());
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
    if (flow_.previous() == PracticeFlow::Move::Question)
        ShowPracticeQuestion();
}

void PracticeBoard::onNextClicked()
{
    stopDelays();
    switch (flow_.next()) {
    case PracticeFlow::Move::Question: ShowPracticeQuestion(); return;
    case PracticeFlow::Move::EndOfPass: endOfSet(); return;
    case PracticeFlow::Move::Nothing: return;
    }
}

void PracticeBoard::endOfSet()
{
    stopDelays();
    const QString title = runState().AppTitle;
    if (flow_.passEnd() == PracticeFlow::PassEnd::AllRight) {
        showOk(kAllRight, title);
        FinishPractice();
        return;
    }
    if (platform().showMessage(QStringLiteral("是否错题重做？"), MessageButtons::YesNo, MessageIcon::Information, title)
        != MessageAnswer::Yes) {
        FinishPractice();
        return;
    }
    QString error;
    switch (flow_.redo(&error)) {
    case SetOpening::Opened:
        emit redoSetOpened();
        return;
    case SetOpening::Failed:
        showOk(QStringLiteral("错题没有选出来，本次练习到此结束。") + QLatin1Char('\n') + error, title, MessageIcon::Warning);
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
    // A pending move or judgment must not run out behind the box, nor after the practice ends.
    stopDelays();
    const RunState& state = runState();
    if (flow_.passEnd() == PracticeFlow::PassEnd::AllRight) {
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
    if (flow_.finished())
        return;
    Timer1->stop();
    stopDelays();
    const QString title = runState().AppTitle;
    QString reason;
    const bool stored = flow_.finish(&reason);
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
    if (!flow_.finished())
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
        stopDelays();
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
    if (!platform().startCalculator()) {
        stopDelays();
        showOk(kUnsupported, runState().AppTitle);
    }
}
