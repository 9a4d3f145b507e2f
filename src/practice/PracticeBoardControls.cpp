// The practice board's controls: where they stand, how they look and what they are wired to.
#include "practice/PracticeBoard.h"

#include "core/RunState.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "platform/BoxLook.h"
#include "practice/OptionRow.h"
#include "practice/ScrollingText.h"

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
    flow_ = PracticeFlow();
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
    if (const auto interval = PracticeFlow::intervalOfSeconds(Combo1->currentText()))
        Timer2->setInterval(*interval);
    if (const auto interval = PracticeFlow::intervalOfSeconds(Combo2->currentText()))
        Timer3->setInterval(*interval);

    Label5->setText(flow_.elapsedText());
    Label10->setText(rateText(flow_.rate()));
    Timer1->setInterval(1000);
    Timer1->start();
    applyColours();
    installKeys();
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
