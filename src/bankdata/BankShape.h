#pragma once
#include "bankdata/BankSource.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>

// The shape of a bank as a reader sees it: how many questions per chapter (or paper) and type, how
// the keys spread, how many true/false answers are "正确". The bank tool prints it; the rules below
// say what the shipped banks must look like to be worth studying from for today's exam.

// The exam's approximate share of points per chapter of 经济法基础, in percent (from public exam
// guides for the current syllabus). The chapter bank holds its questions in these proportions.
struct ChapterShare {
    int chapter;
    double minPercent;
    double maxPercent;
};
inline constexpr std::array<ChapterShare, 8> kExamChapterShares{{
    {1, 8, 10},     // 总论
    {2, 8, 10},     // 会计法律制度
    {3, 12, 15},    // 支付结算法律制度
    {4, 18, 22},    // 税法概述及货物和劳务税法律制度
    {5, 15, 18},    // 所得税法律制度
    {6, 10, 12},    // 财产和行为税法律制度
    {7, 6, 8},      // 税收征收管理法律制度
    {8, 12, 15},    // 劳动合同与社会保险法律制度
}};

// Today's paper: 23 single choice, 10 multiple choice, 10 true/false, 12 indefinite-choice
// sub-questions of cases (stored as type 4).
inline constexpr std::array<std::pair<int, int>, 4> kPaperTypeCounts{{{1, 23}, {2, 10}, {3, 10}, {4, 12}}};

struct BankShape {
    int total = 0;
    std::map<int, std::map<int, int>> countByGroupAndType;   // chapter (or paper) → type → questions
    std::map<int, int> singleKeyCount;                       // option 1..5 → single-choice questions keyed so
    std::map<int, int> multiKeyCount;                        // number of keys → multiple/indefinite choice questions
    std::map<int, std::pair<int, int>> trueFalseByGroup;     // group → (正确, 错误)
    std::map<std::pair<int, int>, int> optionsByType;        // (type, options filled) → questions
    QStringList withoutExplanation;                          // ids
    QStringList duplicateTexts;                              // "id and id"
};

BankShape measureBank(const SourceBank& bank);

// A readable report of the shape, one table and a few lines.
QString formatBankSummary(const SourceBank& bank, const BankShape& shape);

// What keeps the bank from the shape of today's exam; empty when it has it.
QStringList chapterBankShapeProblems(const SourceBank& bank);
QStringList paperBankShapeProblems(const SourceBank& bank);

// Question texts that occur in both banks (a paper must not repeat a chapter question).
QStringList sharedQuestionTexts(const SourceBank& first, const SourceBank& second);
