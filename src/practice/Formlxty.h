// Screen Formlxty 「（标题）——共 n 题」: the practice board without the case pane; instant judging, explanation, redo. See docs/screens.md.
#pragma once
#include "practice/PracticeBoard.h"

// The practice board without the case pane: every type is answered on up to five option rows,
// with option buttons (single choice, true/false) or check boxes (every other type) and "确定".
class Formlxty : public PracticeBoard {
    Q_OBJECT
public:
    Formlxty();

protected:
    std::optional<DisplayRule> displayRuleFor(int tx) const override;
    bool isCheckBoxRow(int tx) const override;
    bool isCaseBoard() const override { return false; }

private:
    void placeControls();
};
