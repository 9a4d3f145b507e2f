#pragma once
#include "core/RunState.h"

#include <QString>
#include <array>

// The type boxes of the selectors: one per counted type (1, 2, 3, 5, 6, indexed by typeSlot()),
// each showing how many questions of its type the current choice yields.

QString typeBoxName(int slot);                    // "单项选择", "多项选择", "判断选择", "案例分析", "综合题"
QString typeBoxCaption(int slot, int count);      // name + "（" + count + "）"
QString selectedCountText(int count);             // "当前您挑选的试题数为：（n）"

int sumOfTicked(const std::array<int, 5>& counts, const std::array<bool, 5>& ticked);

// The selection of a chapter or paper start, worked out on top of the current one: MarkScoring
// off, the mode and title, TypeCounts the counts of the ticked types (0 for the others) and
// QuestionCount their sum. The run state is not touched: the start commits it once it succeeds.
SetSelection planSetStart(const SetSelection& current, const QString& modeName, const QString& title,
                          const std::array<int, 5>& counts, const std::array<bool, 5>& ticked);

// The refusal of a start with nothing to draw.
inline const QString kNothingToDraw = QStringLiteral("题目数量不能为零！");
