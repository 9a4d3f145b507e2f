#include "practice/Formlxdt.h"

#include "core/RunState.h"
#include "platform/ClickableLabel.h"
#include "platform/HtmlView.h"
#include "platform/Look.h"
#include "platform/ColourValue.h"
#include "practice/QuestionPicture.h"
#include "practice/ScrollingText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr double kLogicalWidth = 12720;
constexpr double kLogicalHeight = 10408;
constexpr double kRowTops[5] = {4440, 5070, 5700, 6330, 6960};
constexpr double kOptionTops[5] = {4560, 5205, 5835, 6495, 7080};

// The places the two layouts give the view, the header line and the first two rows.
struct PaneLayout {
    double viewHeight;
    double headerTop;     // Label5 and Label6
    double markBoxTop;    // Check4
    double rowTops[2];    // Label3(0), Label3(1)
    double optionTops[2]; // Option1(0), Option1(1)
};
constexpr PaneLayout kCompact{2075.468, 2312.709, 2302.709, {4484.378, 5120.675}, {4605.418, 5256.843}};
constexpr PaneLayout kCasePane{5000, 5305.647, 5305.647, {5787.072, 6438.496}, {5887.072, 6538.496}};
}

Formlxdt::Formlxdt()
{
    setObjectName(QStringLiteral("Formlxdt"));
    setResizableDesign(12720, 10305, kLogicalWidth, kLogicalHeight);
    Check5->setText(QStringLiteral("提示音"));
    Label13->setText(QStringLiteral("自定颜色"));
    Label9->setText(QStringLiteral("自写解析"));
    Label10->setFont(designFont(QStringLiteral("黑体"), 14.25, true));

    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setTextFormat(Qt::PlainText);
    Label14->setFont(designFont(QStringLiteral("宋体"), 42));
    Label14->setAlignment(Qt::AlignCenter);
    setTextColour(Label14, rgb(0xFF0000));
    Label14->setText(runState().AppTitle);

    WebBrowser1 = new HtmlView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    refuseCopyingFrom(WebBrowser1);

    placeControls();
    // The tall view lies over the question block and the judgment marks it covers.
    WebBrowser1->raise();
    WebBrowser1->hide();

    completeLoad({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                  QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24")});
}

void Formlxdt::placeControls()
{
    DesignLayout& d = design();
    d.place(WebBrowser1, 233, 120, 12255, 2055);
    d.place(Label14, 1050, 240, 10575, 975);

    d.place(Label6, 240, 2280, 5295, 330);
    d.place(Label10, 5640, 2280, 3240, 330);
    d.place(Label5, 9000, 2280, 2295, 330);
    d.place(Check4, 11400, 2280, 1215, 300, ResizeRule::KeepHeight);

    d.place(Label8, 240, 2640, 12255, 1695);
    d.place(Label2Area, 360, 2760, 12075, 1575);
    d.place(Label11, 6240, 3120, 1095, 975);
    d.place(Label12, 5880, 3120, 975, 975);

    for (int row = 0; row < 5; ++row) {
        d.place(Label3[row], row == 4 ? 480 : 465, kRowTops[row], 12000, 555);
        d.place(Option1[row], 120, kOptionTops[row], 255, 255);
        d.place(Check1[row], 120, kOptionTops[row], 255, 255);
    }

    d.place(Check2, 120, 7574, 2280, 330);
    d.place(Check3, 120, 7920, 2280, 330);
    d.place(Command1, 2520, 7680, 1095, 615);
    d.place(Command2, 3840, 7680, 1095, 615);
    d.place(Command3, 5160, 7680, 1095, 615);
    d.place(Command4, 6480, 7680, 1095, 615);
    d.place(Check6, 8040, 7574, 1140, 300);
    d.place(Check5, 8040, 7920, 1140, 300);
    d.place(Combo3, 9240, 7560, 840, 300, ResizeRule::PositionOnly);
    d.place(Label13, 10320, 7680, 1095, 255);
    d.place(Label9, 10320, 8040, 1095, 255);
    d.place(Image1, 11640, 7680, 720, 600);

    d.place(Label4Area, 120, 8400, 12555, 1935);
}

std::optional<PracticeBoard::DisplayRule> Formlxdt::displayRuleFor(int tx) const
{
    // An old-style case question of a past paper is ticked, as on Formlxty; case and composite
    // questions are self-assessed beside the pane. A code outside the table is not shown.
    if (const QuestionType* type = questionType(tx))
        return displayRuleOf(*type, true);
    return std::nullopt;
}

bool Formlxdt::isCheckBoxRow(int tx) const { return ticksCheckBoxes(tx, true); }

void Formlxdt::beforeQuestionShown()
{
    ShowQuestionPicture(WebBrowser1);
    // The title shows only while there is no picture over it.
    Label14->setVisible(WebBrowser1->isHidden());
}

void Formlxdt::applyLayoutFor(int tx)
{
    if (answerControls(tx, true) == AnswerControls::SelfAssessment)
        UseCasePaneLayout();
    else
        UseCompactLayout();
}

namespace {
void usePaneLayout(Formlxdt& board, const PaneLayout& layout)
{
    DesignLayout& d = board.design();
    d.setHeight(board.WebBrowser1, layout.viewHeight);
    d.setTop(board.Label5, layout.headerTop);
    d.setTop(board.Label6, layout.headerTop);
    d.setTop(board.Check4, layout.markBoxTop);
    for (int row = 0; row < 2; ++row) {
        d.setTop(board.Label3[row], layout.rowTops[row]);
        d.setTop(board.Option1[row], layout.optionTops[row]);
    }
}
}

void Formlxdt::UseCompactLayout()
{
    usePaneLayout(*this, kCompact);
}

void Formlxdt::UseCasePaneLayout()
{
    usePaneLayout(*this, kCasePane);
}
