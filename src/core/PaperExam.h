#pragma once
#include "core/ExamPaperBuilder.h"

#include <QString>
#include <array>

// A past paper sat as a marked test ("全真模式"): the whole paper, every question whose th is the
// paper's number in the order tx, id, whatever types are ticked and whatever history filter is
// chosen. It is marked by type with 1, 2, 1, 5 and 10 marks for the types 1, 2, 3, 5 and 6 and 0.5
// deducted for each wrong true/false answer.

// The marks of a paper sat as a test, by typeSlot(), and the deduction per wrong true/false answer.
inline constexpr std::array<float, 5> kPaperTypeMarks{1, 2, 1, 5, 10};
inline constexpr float kPaperWrongDeduction = 0.5f;

// Opens paper p of CurrentBankTable as CurrentSet (on its first row) with both answer lists
// re-dimensioned and the answers cached. SetSize and QuestionCount become the paper's size and
// TypeCounts the paper's own count of each type, so the score and the stored count of questions
// agree with the paper. Empty (and nothing open) for a paper without questions. No screen.
SetOpening openWholePaper(int paper, QString* error = nullptr);

// The whole start of a paper sat as a test: opens the paper as CurrentSet, sets the
// marks, the deduction, MarkScoring, ModeName "全真模式" and SetTitle := title. Refused with the text
// for the learner ("题目数量不能为零！" for an empty paper). No screen.
PaperOpening openPaperExam(int paper, const QString& title);
