#pragma once
#include <QString>
#include <array>

// The mock-exam settings as the settings screen edits them and the settings row keeps them.
struct ExamSettingsValues {
    int examMinutes = 0;
    int submitMinutes = 0;
    std::array<int, 5> counts{};     // by typeSlot: types 1, 2, 3, 5, 6
    std::array<float, 5> marks{};
    float deduction = 0;
};

// The values "默认" puts in the boxes.
ExamSettingsValues defaultExamSettings();

enum class ExamSettingsCheck { Ok, BadTimes, TooManyQuestions };
// At least 3 minutes, hand-in not later than the end; at most 100, 60, 100 and 40 questions of
// types 1, 2, 3 and 5 (type 6 has no limit).
ExamSettingsCheck checkExamSettings(const ExamSettingsValues& values);
QString examSettingsCheckMessage(ExamSettingsCheck check);

// Writes the values into the settings row of score.dat. False with *error when the file or its
// row cannot be written; the row then keeps what it held.
bool saveExamSettings(const ExamSettingsValues& values, QString* error = nullptr);

// The run state's settings group, and putting values into it.
ExamSettingsValues examSettingsFromRunState();
void applyExamSettingsToRunState(const ExamSettingsValues& values);

// The lines of the exam notice.
QString noticeTimeLine(int examMinutes, int submitMinutes);
QString noticeTypeLine(int slot, int count, float marks);   // "单项选择共 24 题，每题 1 分，共 24 分"
QString noticeTotalLine(const std::array<int, 5>& counts, const std::array<float, 5>& marks);
QString noticeDeductionLine(float deduction);                // "" without a deduction

// The lines of the settings screen.
QString settingsTypeLine(int slot, float product);           // label, gaps for the boxes, product
QString settingsSummaryLine(int totalCount, float totalMarks);

// Count × marks summed over the five types, in single precision, type by type.
float totalMarks(const std::array<int, 5>& counts, const std::array<float, 5>& marks);
// The marks of count questions of one type.
float typeMarks(int count, float mark);
int totalCount(const std::array<int, 5>& counts);

// Each count lowered to what the bank holds of its type.
void clampToBank(std::array<int, 5>& counts, const std::array<int, 5>& bankCounts);
