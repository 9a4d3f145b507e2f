#pragma once
#include "core/RunState.h"

#include <QString>

// A practice set is flagged in the bank table itself (havesel = 1) and opened as CurrentSet in the
// order tx, id. Judging clears the flag of each question answered right at its first judgment, so
// the questions still flagged at the end of a pass are the ones to redo.

enum class SetOpening { Opened, Empty, Failed };

// Flags every question of each type whose TypeCounts entry of `start` is above 0 that matches its
// ChapterCondition and HistoryFilter (all flags of the bank are cleared first), opens the flagged
// rows as CurrentSet with both answer lists re-dimensioned and the answers cached, and sets
// SetSize and FirstRightCount (0). `start` becomes the run state's selection, with CaseBoardActive
// set for a set with case questions, only when the set opened. No screen.
SetOpening flagAndOpenPracticeSet(const SetSelection& start, QString* error = nullptr);
// The same for the run state's own selection.
SetOpening flagAndOpenPracticeSet(QString* error = nullptr);

// The redo of a pass: reopens CurrentSet (closed by the board) on the questions still flagged,
// caches their answers and keeps SetSize as first built. Empty when nothing is left to redo. No
// screen.
SetOpening reopenRedoSet(QString* error = nullptr);
