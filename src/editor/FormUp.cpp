#include "editor/FormUp.h"

#include "core/RunState.h"
#include "editor/DigitKeyFilter.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "core/AnswerCache.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {
constexpr double kOptionTops[5] = {1680, 2400, 3120, 3840, 4800};
constexpr double kCheckTops[5] = {1680, 2370, 3060, 3840, 4800};
constexpr double kOptionBoxTops[5] = {1551, 2303, 3055, 3807, 4560};
const char* const kOptionBoxNames[5] = {"Text4", "Text5", "Text6", "Text7", "Text8"};
const QString kLetters = QStringLiteral("ABCDE");
constexpr double kLabelPoints = 14.25;

RecordSet* currentRecord()
{
    RecordSet* set = runState().CurrentSet.get();
    return set && set->isOpen() && set->hasCurrent() ? set : nullptr;
}

// A long position number (a set of a thousand questions and more) gets a smaller font rather than
// being cut at the label's edge.
void fitTextToWidth(QLabel* label, double points)
{
    QFont font = label->font();
    font.setPointSizeF(points);
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() - 2 && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.75);
    label->setFont(font);
}

void setBoxColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}
}

FormUp::FormUp()
{
    setObjectName(QStringLiteral("FormUp"));
    // Neither a control box nor a maximise button: the editor is left by its two buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("题目修改，添加解析") + QStringLiteral("     ") + runState().AppTitle);
    setFixedDesignSize(10425, 8265);
    buildControls();
}

void FormUp::buildControls()
{
    setBackground(this, fromColourValue(0x404080));
    const QFont labelFont = designFont(QStringLiteral("宋体"), kLabelPoints, true);
    const QFont boxFont = designFont(QStringLiteral("宋体"), 12);
    const QColor lightGreen = fromColourValue(0x80FF80);
    const QColor yellow = fromColourValue(0x00FFFF);

    auto label = [this, &labelFont](const char* name, const QString& caption, const QColor& colour, double left, double top,
                                    double width) {
        auto* created = new QLabel(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setTextFormat(Qt::PlainText);
        created->setFont(labelFont);
        created->setAlignment(Qt::AlignCenter);
        setTextColour(created, colour);
        setBackground(created, fromColourValue(0x004080));
        design().place(created, left, top, width, 375);
        return created;
    };
    auto textBox = [this, &boxFont](const char* name, const QColor& colour, double left, double top, double width,
                                    double height) {
        auto* created = new QPlainTextEdit(this);
        created->setObjectName(QLatin1String(name));
        created->setFont(boxFont);
        created->setTabChangesFocus(true);
        setBoxColour(created, colour);
        setTextColour(created, Qt::black);
        design().place(created, left, top, width, height);
        return created;
    };
    const QColor lightYellow = fromColourValue(0xC0FFFF);
    const QColor pink = fromColourValue(0xFFC0FF);

    // Reaches to just before the question box, so that four digits fit.
    Label1 = label("Label1", QString(), lightGreen, 240, 240, 585);
    Text2 = textBox("Text2", lightYellow, 840, 120, 9195, 1335);
    // The question text cannot be changed; it stays readable and scrollable however long it is.
    Text2->setReadOnly(true);

    const QFont answerFont = designFont(QStringLiteral("宋体"), 12, true);
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(kLetters.at(i), this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setFont(answerFont);
        setTextColour(option, fromColourValue(0xC0E0FF));
        design().place(option, 360, kOptionTops[i], 495, 300);
        connect(option, &QRadioButton::clicked, this, [this, i] { onOptionClicked(i); });
        Option1[static_cast<size_t>(i)] = option;

        auto* box = new QCheckBox(kLetters.at(i), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        box->setFont(answerFont);
        setTextColour(box, yellow);
        design().place(box, 360, kCheckTops[i], 495, 375);
        connect(box, &QCheckBox::clicked, this, &FormUp::BuildAnswerDigits);
        Check1[static_cast<size_t>(i)] = box;
    }
    std::array<QPlainTextEdit*, 5> options{};
    for (int i = 0; i < 5; ++i)
        options[static_cast<size_t>(i)] = textBox(kOptionBoxNames[i], pink, 840, kOptionBoxTops[i], 9195, 650);
    Text4 = options[0];
    Text5 = options[1];
    Text6 = options[2];
    Text7 = options[3];
    Text8 = options[4];

    Label2 = label("Label2", QStringLiteral("答案"), lightGreen, 360, 5520, 735);
    Label6 = label("Label6", QString(), yellow, 1200, 5520, 975);
    Label4 = label("Label4", QStringLiteral("章号"), lightGreen, 2280, 5520, 675);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setFont(boxFont);
    Text3->setMaxLength(9);
    setBoxColour(Text3, pink);
    setTextColour(Text3, Qt::black);
    Text3->installEventFilter(new DigitKeyFilter(Text3));
    // Pasting cannot bring in anything but digits either.
    Text3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Text3));
    design().place(Text3, 3000, 5400, 795, 405);
    Label5 = label("Label5", QStringLiteral("题型"), lightGreen, 4320, 5550, 675);
    Label7 = label("Label7", QString(), yellow, 5040, 5520, 495);
    Label3 = label("Label3", QStringLiteral("解析"), lightGreen, 360, 6240, 675);
    Text1 = textBox("Text1", lightYellow, 1080, 6000, 9195, 1335);

    auto button = [this, &boxFont](const char* name, const QString& caption, double left, double width) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(boxFont);
        setButtonColour(created, fromColourValue(0x80FF80));
        design().place(created, left, 7440, width, 615);
        return created;
    };
    Command1 = button("Command1", QStringLiteral("新增"), 720, 1095);
    Command1->setEnabled(false);
    Command6 = button("Command6", QStringLiteral("保存后返回"), 5520, 1815);
    Command9 = button("Command9", QStringLiteral("不保存返回"), 7800, 1815);
    connect(Command6, &QPushButton::clicked, this, &FormUp::onSaveClicked);
    connect(Command9, &QPushButton::clicked, this, &FormUp::onBackClicked);
}

void FormUp::FillEditor()
{
    RecordSet* set = currentRecord();
    if (!set)
        return;
    const bool boxes = isAnsweredWithCheckBoxes(set->field(QStringLiteral("tx")).toInt());
    for (size_t i = 0; i < 5; ++i) {
        Option1[i]->setVisible(!boxes);
        Check1[i]->setVisible(boxes);
        Check1[i]->setChecked(false);
    }
    Label1->setText(QString::number(set->absolutePosition()));
    fitTextToWidth(Label1, kLabelPoints);
    const EditedQuestion question = readQuestionForEditing(*set);
    Text2->setPlainText(question.question);
    const auto boxesOfOptions = optionBoxes();
    for (size_t i = 0; i < 5; ++i)
        boxesOfOptions[i]->setPlainText(question.options[i]);
    Text3->setText(question.chapter);
    Label7->setText(question.type);
    Text1->setPlainText(question.explanation);

    Label6->clear();
    if (boxes) {
        for (QChar digit : question.answer) {
            const int row = digit.unicode() - u'1';
            if (row >= 0 && row < 5)
                Check1[static_cast<size_t>(row)]->setChecked(true);
        }
        BuildAnswerDigits();
    } else if (!question.answer.isEmpty()) {
        const int option = question.answer.toInt() - 1;
        if (option >= 0 && option < 5)
            selectAnswerOption(option);
    }
}

void FormUp::BuildAnswerDigits()
{
    std::array<bool, 5> ticked{};
    for (size_t i = 0; i < 5; ++i)
        ticked[i] = Check1[i]->isChecked();
    Label6->setText(::BuildAnswerDigits(ticked));
}

void FormUp::selectAnswerOption(int option)
{
    Option1[static_cast<size_t>(option)]->setChecked(true);
    onOptionClicked(option);
}

void FormUp::onOptionClicked(int option) { Label6->setText(QString::number(option + 1)); }

EditedQuestion FormUp::enteredQuestion() const
{
    EditedQuestion edited;
    edited.question = Text2->toPlainText();
    const auto boxes = optionBoxes();
    for (size_t i = 0; i < 5; ++i)
        edited.options[i] = boxes[i]->toPlainText();
    edited.chapter = Text3->text();
    edited.type = Label7->text();
    edited.answer = Label6->text();
    edited.explanation = Text1->toPlainText();
    return edited;
}

void FormUp::onSaveClicked()
{
    const EditedQuestion edited = enteredQuestion();
    if (const QString problem = editedQuestionProblem(edited); !problem.isEmpty()) {
        showOk(problem, QString());
        return;
    }
    RecordSet* set = currentRecord();
    QString error = QStringLiteral("没有可保存的题目记录");
    if (!set || !SaveEditedQuestion(*set, edited, &error)) {
        // The editor keeps what the learner typed, so the save can be tried again.
        showOk(QStringLiteral("修改没有保存到题库中。") + QLatin1Char('\n') + error, QString(), MessageIcon::Warning);
        return;
    }
    returnToBoard(true);
}

void FormUp::onBackClicked() { returnToBoard(false); }

void FormUp::returnToBoard(bool showQuestionAgain)
{
    unload();
    if (showQuestionAgain)
        CacheAnswerKey();
    emit finished(showQuestionAgain);
}
