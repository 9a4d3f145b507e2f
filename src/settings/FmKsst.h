// Screen FmKsst 「全真模拟考试设置」: the mock-exam settings; time, counts, marks and the true/false deduction. See docs/screens.md.
#pragma once
#include "platform/Forms.h"
#include "core/ExamSettings.h"

#include <array>

class GapLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The mock-exam settings: exam time, minutes before hand-in, count and marks of each question type
// and the true/false deduction. "保存" checks the values, writes them to the settings row and puts
// them into the run state; "默认" fills in the defaults; "返回" goes back to the exam notice.
class FmKsst : public Form {
    Q_OBJECT
public:
    FmKsst();

    QLabel* Hint = nullptr;
    QGroupBox* TimeFrame = nullptr;     // 设置时间
    GapLabel* TimeCaption = nullptr;
    QLineEdit* Text1 = nullptr;         // exam minutes
    QLineEdit* Text2 = nullptr;         // minutes before hand-in
    QGroupBox* TypeFrame = nullptr;     // 设置题型
    std::array<GapLabel*, 5> TypeLine{};      // by typeSlot
    std::array<QLineEdit*, 5> CountBox{};     // Text3, Text4, Text5, Text6, Text11
    std::array<QLineEdit*, 5> MarkBox{};      // Text7, Text8, Text9, Text10, Text12
    QLabel* DeductionCaption = nullptr;       // 判断题做错倒扣
    std::array<QRadioButton*, 3> Option1{};   // 0分, 1分, 0.5分
    QLabel* Summary = nullptr;
    QPushButton* DefaultButton = nullptr;     // 默认
    QPushButton* SaveButton = nullptr;        // 保存
    QPushButton* BackButton = nullptr;        // 返回

    // Rewrites every type line and the summary from the boxes.
    void RecomputeSummary();

    // The values the boxes and options hold now.
    ExamSettingsValues enteredValues() const;
    float chosenDeduction() const { return chosenDeduction_; }
    int summaryCount() const { return totalCount_; }
    float summaryMarks() const { return totalMarks_; }

    void onDefaultClicked();
    void onSaveClicked();
    void onBackClicked();

signals:
    // "返回": the exam notice comes next (the settings are unloading).
    void noticeRequested();

protected:
    bool mayCloseByFrame() override { return false; }

private:
    void buildControls();
    void hideWhatTheBankLacks();
    void fillBoxes(const ExamSettingsValues& values);
    void selectDeduction(float deduction);
    void onCountChanged(int slot);

    float chosenDeduction_ = 0;
    int totalCount_ = 0;
    float totalMarks_ = 0;
};
