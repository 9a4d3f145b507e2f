// Screen Formlxdt 「（标题）——共 n 题」: the practice board with the case pane, for sets with case questions. See docs/screens.md.
#pragma once
#include "practice/PracticeBoard.h"

class HtmlView;
class QLabel;

// The practice board with the case pane: a set that holds case questions is practised here. Above
// the header an HTML view shows the question's picture (for a case question, its material); the
// program's title lies behind it and shows while a question has no picture. Single-choice,
// multiple-choice and true/false questions use the compact layout; case and composite questions
// the case-pane layout, with a view 5000 high and the two self-assessment rows "A、会做" and
// "B、不会" below the header.
class Formlxdt : public PracticeBoard {
    Q_OBJECT
public:
    Formlxdt();

    HtmlView* WebBrowser1 = nullptr;   // the question's picture
    QLabel* Label14 = nullptr;         // AppTitle, behind the view

protected:
    std::optional<DisplayRule> displayRuleFor(int tx) const override;
    bool isCheckBoxRow(int tx) const override;
    bool isCaseBoard() const override { return true; }
    void beforeQuestionShown() override;
    void applyLayoutFor(int tx) override;

private:
    void placeControls();
    void UseCompactLayout();
    void UseCasePaneLayout();
};
