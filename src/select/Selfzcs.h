// Screen Selfzcs 「智能筛选试题--（科目）」: the chapter selector; chapter, history filter and types, then chapter practice, chapter test or mock exam. See docs/screens.md.
#pragma once
#include "select/SelectorForm.h"

#include <optional>

class ClickableLabel;
class QuestionBookActions;
class QPushButton;
class StudyStrip;

// The chapter selector of the current bank: a chapter (or the whole bank), a history filter and the
// types to include, then a chapter practice, a chapter test or a mock exam over the whole bank.
// Its two red labels clear or delete the marks of the bank.
class Selfzcs : public SelectorForm {
    Q_OBJECT
public:
    Selfzcs();

    void onPracticeClicked();   // "章节练习"
    void onTestClicked();       // "章节测试"
    void onMockExamClicked();   // "全真模拟"
    void onBackClicked() override;

signals:
    // The run state holds the chapter test chosen; built like practiceRequested().
    void chapterTestRequested(const SetSelection& start);
    // The run state holds a mock exam over the whole bank; the exam notice comes next (the screen
    // is unloading).
    void mockExamRequested();
    // "返回" to the main board (the screen is unloading).
    void mainBoardRequested();

public:
    QPushButton* Command3 = nullptr;   // 全真模拟
    QPushButton* Command1 = nullptr;   // 章节测试
    QPushButton* Command2 = nullptr;   // 章节练习
    ClickableLabel* Label3 = nullptr;  // 清除试题上的标记
    ClickableLabel* Label2 = nullptr;  // 删除标记过的试题
    StudyStrip* studyStrip = nullptr;  // 今日复习, 查找试题
    QuestionBookActions* questionBook = nullptr;   // "导出错题本" and "打印"

protected:
    QString chapterConditionFor(int k) const override;
    QString chapterTotalStatement(int k) const override;
    QString chapterTotalCaption(int total) const override;

private:
    // The selection of a chapter activity; nothing (after the refusal) when it has nothing to draw.
    std::optional<SetSelection> chapterStart(const QString& modeName);
};

// Loads the chapter selector and shows it; false, with nothing shown, when it could not read the
// bank (the learner has been told why).
bool showChapterSelector();
