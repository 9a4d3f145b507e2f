// Screen Selmnsj 「智能筛选试题--（科目）」: the paper selector; paper, history filter and types, then practice or the paper sat as a marked test. See docs/screens.md.
#pragma once
#include "select/SelectorForm.h"

class QPushButton;

// The paper selector of a bank of past papers: a paper (or all of them), a history filter and the
// types to include, then a practice ("练习模式") or the chosen paper sat whole as a marked test
// ("全真模式"). Its back image returns to the bank chooser.
class Selmnsj : public SelectorForm {
    Q_OBJECT
public:
    Selmnsj();

    void onChapterClicked(int k) override;   // a paper; 0 for "全部试题"
    void onPracticeClicked();                // "练习模式"
    void onPaperExamClicked();               // "全真模式"
    void onBackClicked() override;

signals:
    // Paper `paper` sat whole as a marked test under `title`; built like practiceRequested().
    void paperExamRequested(int paper, const QString& title);
    // The back image: the bank chooser comes next (the selector is unloading).
    void bankChooserRequested();

public:
    // The paper last clicked, 0 for "全部试题" and before any click.
    int chosenPaper() const { return paper_; }

    QPushButton* Command1 = nullptr;   // 全真模式
    QPushButton* Command2 = nullptr;   // 练习模式

protected:
    QString chapterConditionFor(int k) const override;
    QString chapterTotalStatement(int k) const override;
    QString chapterTotalCaption(int total) const override;
    // The screen keeps its own counts; only the composite count goes to BankTypeCounts.
    bool countTypes(std::array<int, 5>* counts, QString* error) override;

private:
    int paper_ = 0;
};

// Loads the paper selector and shows it; false, with nothing shown, when it could not read the
// bank (the learner has been told why).
bool showPaperSelector();
