#include "practice/Formlxty.h"

#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "practice/ScrollingText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr double kLogicalWidth = 10965;
constexpr double kLogicalHeight = 8150;
constexpr double kRowTops[5] = {2280, 2910, 3540, 4170, 4800};
}

Formlxty::Formlxty()
{
    setObjectName(QStringLiteral("Formlxty"));
    setResizableDesign(10965, 8070, kLogicalWidth, kLogicalHeight);
    Check5->setText(QStringLiteral("答题提示音"));
    Label13->setText(QStringLiteral("答题板自定义颜色"));
    Label9->setText(QStringLiteral("我来写解析或改错"));
    placeControls();
    completeLoad({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                  QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22")});
}

void Formlxty::placeControls()
{
    DesignLayout& d = design();
    // The header and the rate share the top line without touching: a header with a long question
    // number needs about 4900 twips at size 12.
    d.place(Label6, 120, 120, 4950, 330);
    d.place(Label10, 5160, 120, 2100, 330);
    d.place(Label5, 7320, 120, 2295, 330);
    d.place(Check4, 9720, 120, 1215, 300, ResizeRule::KeepHeight);

    d.place(Label8, 98, 480, 10695, 1695);
    d.place(Label2Area, 240, 600, 10515, 1575);
    d.place(Label11, 5160, 1320, 735, 735);
    d.place(Label12, 5160, 1320, 735, 735);

    for (int row = 0; row < 5; ++row) {
        d.place(Label3[row], row == 4 ? 420 : 435, kRowTops[row], 10320, 555);
        d.place(Option1[row], 15, kRowTops[row], 255, 255);
        d.place(Check1[row], 15, kRowTops[row], 255, 255);
    }

    d.place(Check2, 600, 5400, 2100, 330);
    d.place(Check3, 600, 5760, 2100, 330);
    d.place(Command1, 2760, 5400, 1095, 615);
    d.place(Command2, 4005, 5400, 1095, 615);
    d.place(Command3, 5235, 5400, 1095, 615);
    d.place(Command4, 6480, 5400, 1095, 615);
    d.place(Check6, 7800, 5520, 1140, 300);
    d.place(Combo3, 9000, 5520, 840, 300, ResizeRule::PositionOnly);
    d.place(Image1, 9960, 5400, 720, 600);

    d.place(Check5, 600, 6120, 2040, 300);
    d.place(Label13, 3480, 6120, 2280, 300);
    d.place(Label9, 5880, 6120, 2280, 300);
    d.place(Label4Area, 75, 6480, 10815, 1575);
}

std::optional<PracticeBoard::DisplayRule> Formlxty::displayRuleFor(int tx) const
{
    const QuestionType* type = questionType(tx);
    // Without the case pane, case and composite questions (and a code outside the table) are ticked
    // like a multiple choice under " 综合题".
    if (!type || type->controls == AnswerControls::SelfAssessment)
        return DisplayRule{QStringLiteral(" 综合题"), Renderer::MultipleChoice, true};
    return displayRuleOf(*type, false);
}

// Every type shown with check boxes is ticked by its rows, so a row click never judges a single
// digit on a question answered with boxes.
bool Formlxty::isCheckBoxRow(int tx) const { return ticksCheckBoxes(tx, false); }
