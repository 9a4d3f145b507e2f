#include "settings/Fmksxz.h"

#include "core/RunState.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "core/ExamSettings.h"

#include <QLabel>
#include <QPushButton>

namespace {
QString conductRules()
{
    return QStringLiteral("考生在考试中应严格按照考试系统要求操作，不得擅自进行冷、热启动、复位、刷新网页及其他与考试无关的任何操作。"
                          "凡未按要求操作的，一切后果自负。");
}

QFont captionFont() { return designFont(QStringLiteral("宋体"), 10.5); }
}

Fmksxz::Fmksxz()
{
    setObjectName(QStringLiteral("Fmksxz"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("考生须知"));
    setFixedDesignSize(6240, 6180);
    buildControls();
    fillLines();
}

void Fmksxz::buildControls()
{
    setBackground(this, fromColourValue(0xC0FFC0));
    auto label = [this](const char* name, double left, double top, const QFont& font, const QColor& colour) {
        auto* created = new QLabel(this);
        created->setObjectName(QLatin1String(name));
        created->setFont(font);
        setTextColour(created, colour);
        design().place(created, left, top, 15, 15);
        return created;
    };
    const QFont heading = designFont(QStringLiteral("宋体"), 12, false, true);
    const QColor blue = fromColourValue(0xFF0000);

    Label1 = label("Label1", 893, 120, designFont(QStringLiteral("黑体"), 15.75, true), Qt::black);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("会计中级职称考试考生须知"));
    design().place(Label1, 893, 120, 4455, 375);

    Label2 = label("Label2", 480, 720, heading, blue);
    Label5 = label("Label5", 1440, 1080, captionFont(), Qt::black);
    Label3 = label("Label3", 480, 1380, heading, blue);
    Label6 = label("Label6", 1440, 1680, captionFont(), Qt::black);
    Label4 = label("Label4", 480, 2040, heading, blue);
    Label7 = label("Label7", 1440, 2400, captionFont(), Qt::black);
    Label8 = label("Label8", 1440, 2640, captionFont(), Qt::black);
    Label9 = label("Label9", 1440, 2880, captionFont(), Qt::black);
    Label10 = label("Label10", 1440, 3120, captionFont(), Qt::black);
    Label14 = label("Label14", 1440, 3360, captionFont(), Qt::black);
    Label13 = label("Label13", 1440, 3600, captionFont(), fromColourValue(0xC00000));
    Label15 = label("Label15", 1440, 3840, captionFont(), fromColourValue(0x0000FF));
    Label11 = label("Label11", 480, 4200, heading, blue);
    setLine(Label2, QStringLiteral("一、考试科目"));
    setLine(Label3, QStringLiteral("二、考试时间"));
    setLine(Label4, QStringLiteral("三、考试内容"));
    setLine(Label11, QStringLiteral("四、注意事项"));

    Label12 = label("Label12", 600, 4560, captionFont(), fromColourValue(0x0000FF));
    Label12->setWordWrap(true);
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines in the room above the buttons: the CJK fonts present set their lines further apart
    // than the design font did, so the lines are drawn closer together.
    Label12->setTextFormat(Qt::RichText);
    Label12->setText(QStringLiteral("<p style=\"margin:0; line-height:85%\">") + conductRules().toHtmlEscaped() + QStringLiteral("</p>"));
    design().place(Label12, 600, 4560, 5415, 840);   // down to the buttons, for the third line

    auto button = [this](const char* name, const QString& caption, double left) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(captionFont());
        setButtonColour(created, fromColourValue(0x80FF80));
        design().place(created, left, 5400, 1335, 615);
        return created;
    };
    Command1 = button("Command1", QStringLiteral("更改设置"), 1253);
    Command2 = button("Command2", QStringLiteral("开始考试"), 3653);
    connect(Command1, &QPushButton::clicked, this, &Fmksxz::onChangeSettingsClicked);
    connect(Command2, &QPushButton::clicked, this, &Fmksxz::onStartClicked);
}

// A caption sized to its text at its design place, as the notice's labels size themselves.
void Fmksxz::setLine(QLabel* label, const QString& text)
{
    label->setText(text);
    const QRectF place = design().currentRect(label);
    const QSize size = label->sizeHint();
    design().setRect(label, QRectF(place.left(), place.top(), size.width() * DesignLayout::kTwipsPerPixel,
                                   size.height() * DesignLayout::kTwipsPerPixel));
}

void Fmksxz::fillLines()
{
    RunState& state = runState();
    clampToBank(state.TypeCounts, state.BankTypeCounts);
    const auto& counts = state.TypeCounts;
    const auto& marks = state.TypeMarks;
    auto shownFor = [&](int slot) { return counts[static_cast<size_t>(slot)] != 0 && state.BankTypeCounts[static_cast<size_t>(slot)] != 0; };

    setLine(Label5, state.SetTitle);
    setLine(Label6, noticeTimeLine(state.ExamMinutes, state.SubmitMinutes));
    setLine(Label7, noticeTypeLine(0, counts[0], marks[0]));
    setLine(Label8, noticeTypeLine(1, counts[1], marks[1]));

    if (shownFor(2)) {
        setLine(Label9, noticeTypeLine(2, counts[2], marks[2]));
        setLine(Label15, noticeDeductionLine(state.WrongDeduction));
        Label15->setVisible(!Label15->text().isEmpty());
    } else {
        Label9->hide();
        Label15->hide();
        design().setTop(Label10, design().currentRect(Label9).top());
    }
    if (shownFor(3)) {
        setLine(Label10, noticeTypeLine(3, counts[3], marks[3]));
    } else {
        Label10->hide();
        design().setTop(Label14, design().currentRect(Label10).top());
    }
    if (shownFor(4))
        setLine(Label14, noticeTypeLine(4, counts[4], marks[4]));
    else
        Label14->hide();
    setLine(Label13, noticeTotalLine(counts, marks));
}

void Fmksxz::onChangeSettingsClicked()
{
    emit settingsRequested();
    unload();
}

void Fmksxz::onStartClicked()
{
    RunState& state = runState();
    const int total = totalCount(state.TypeCounts);
    if (total == 0) {
        showOk(QStringLiteral("题目数量不能为零！"), state.AppTitle);
        return;
    }
    SetSelection start = state.selection();
    start.SetTitle = state.SetTitle + QStringLiteral("全真模拟");
    start.QuestionCount = total;
    emit startRequested(start);
}
