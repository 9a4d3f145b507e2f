#include "settings/Form2.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "store/Statements.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString kDialogTitle = QStringLiteral("颜色");

// Which colour each sample shows, in the order of the samples.
constexpr std::array<quint32 ColourScheme::*, Form2::kSampleCount> kSampleColours{
    &ColourScheme::TMcolor, &ColourScheme::TBcolor, &ColourScheme::DDcolor, &ColourScheme::DCcolor, &ColourScheme::YXcolor};
}

Form2::Form2()
{
    setObjectName(QStringLiteral("Form2"));
    // No control box: the screen is left by "返回".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("自定义颜色"));
    setFixedDesignSize(5955, 5235);
    buildControls();
    openSettingsRow();
    showColours(colourSchemeFromRunState());
}

void Form2::buildControls()
{
    const QFont captionFont = designFont(QStringLiteral("宋体"), 12);
    auto sample = [this, &captionFont](const char* name, const QString& caption, double left, double top, double width,
                                       double height) {
        auto* created = new ClickableLabel(caption, this, true);
        created->setObjectName(QLatin1String(name));
        created->setFont(captionFont);
        created->setAlignment(Qt::AlignCenter);
        setTextColour(created, Qt::black);
        design().place(created, left, top, width, height);
        return created;
    };
    Label5 = sample("Label5", QStringLiteral("1、题目颜色"), 240, 120, 5175, 1035);
    label1 = sample("label1", QStringLiteral("A、末选颜色"), 810, 1320, 4575, 555);
    Label2 = sample("Label2", QStringLiteral("B、答对颜色"), 810, 1920, 4575, 555);
    Label3 = sample("Label3", QStringLiteral("C、答错颜色"), 810, 2520, 4575, 555);
    Label4 = sample("Label4", QStringLiteral("D、选中颜色"), 810, 3120, 4575, 555);
    const auto samples = sampleLabels();
    for (int i = 0; i < kSampleCount; ++i)
        connect(samples[static_cast<size_t>(i)], &ClickableLabel::clicked, this, [this, i] { onSampleClicked(i); });

    Label6 = new QLabel(QStringLiteral("底色->"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(captionFont);
    setTextColour(Label6, Qt::white);
    // Wide enough for its caption in the fonts that stand in for 宋体.
    design().place(Label6, 840, 3960, 900, 255);

    auto button = [this, &captionFont](const char* name, const QString& caption, double left) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(captionFont);
        setButtonColour(created, fromColourValue(0x80FF80));
        design().place(created, left, 4440, 1095, 615);
        return created;
    };
    Command1 = button("Command1", QStringLiteral("默认"), 810);
    Command2 = button("Command2", QStringLiteral("保存"), 2430);
    Command3 = button("Command3", QStringLiteral("返回"), 4050);
    connect(Command1, &QPushButton::clicked, this, &Form2::onDefaultClicked);
    connect(Command2, &QPushButton::clicked, this, &Form2::onSaveClicked);
    connect(Command3, &QPushButton::clicked, this, &Form2::onBackClicked);
}

void Form2::openSettingsRow()
{
    if (!OpenScoreDb(&openError_))
        return;
    if (!settingsRow_.open(runState().ScoreDb, sql::settingsTable())) {
        openError_ = settingsRow_.lastError();
    } else if (!settingsRow_.hasCurrent()) {
        openError_ = QStringLiteral("数据文件缺少设置记录");
    } else {
        settingsRow_.moveFirst();
        return;
    }
    settingsRow_.close();
    CloseScoreDb();
}

void Form2::onUnload()
{
    settingsRow_.close();
    CloseScoreDb();
}

void Form2::showColours(const ColourScheme& colours)
{
    shown_ = colours;
    const auto samples = sampleLabels();
    for (size_t i = 0; i < samples.size(); ++i)
        setBackground(samples[i], fromColourValue(shown_.*kSampleColours[i]));
    setBackground(this, fromColourValue(shown_.FMcolor));
}

std::optional<quint32> Form2::askColour(quint32 initial)
{
    // A cancelled dialog leaves the colour as it was.
    return platform().chooseColour(initial, kDialogTitle);
}

void Form2::onSampleClicked(int sample)
{
    if (sample < 0 || sample >= kSampleCount)
        return;
    quint32 ColourScheme::*member = kSampleColours[static_cast<size_t>(sample)];
    if (const std::optional<quint32> chosen = askColour(shown_.*member)) {
        ColourScheme colours = shown_;
        colours.*member = *chosen;
        showColours(colours);
    }
}

void Form2::onBackgroundClicked()
{
    if (const std::optional<quint32> chosen = askColour(shown_.FMcolor)) {
        ColourScheme colours = shown_;
        colours.FMcolor = *chosen;
        showColours(colours);
    }
}

// A click on the screen itself, outside every control ("底色->" included), chooses the background.
void Form2::mousePressEvent(QMouseEvent* event)
{
    backgroundPressed_ = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    Form::mousePressEvent(event);
}

void Form2::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = backgroundPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !childAt(event->position().toPoint());
    backgroundPressed_ = false;
    Form::mouseReleaseEvent(event);
    if (click)
        onBackgroundClicked();
}

void Form2::onDefaultClicked() { showColours(defaultColourScheme()); }

void Form2::onSaveClicked()
{
    const QString title = runState().AppTitle;
    QString error = openError_;
    if (!settingsRowOpen() || !writeColourScheme(settingsRow_, shown_, &error)) {
        showOk(QStringLiteral("颜色没有保存，原来的颜色保持不变。") + QLatin1Char('\n') + error, title, MessageIcon::Warning);
        return;
    }
    applyColourSchemeToRunState(shown_);
    showOk(QStringLiteral("颜色更改已保存！"), title);
}

void Form2::onBackClicked()
{
    emit finished();
    unload();
}
