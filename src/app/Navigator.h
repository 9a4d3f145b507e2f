#pragma once
#include "core/PracticeSetBuilder.h"

#include <QString>

class PracticeBoard;

// The one place that decides which screen comes next. Screens report what the learner asked for
// by their signals and hand their outcome back; installNavigator() connects every screen as the
// registry loads it (main() calls it once, so do the tests).
void installNavigator();

// The starts of a practice set or a test paper. Each either tells the learner why nothing opened
// and returns false (the calling screen stays, the run state's selection as it was), or makes
// `start` the run state's selection, shows the board on the first question and returns true.
// Without `start`, the run state's own selection is started.
bool BuildPracticeSet(const SetSelection& start);          // a practice set
bool BuildPracticeSet();
bool DrawTestQuestions(const SetSelection& start);         // a chapter test: TypeCounts within ChapterCondition and HistoryFilter
bool DrawTestQuestions();
bool DrawExamQuestions(const SetSelection& start);         // a mock exam: TypeCounts from the whole bank
bool DrawExamQuestions();
bool OpenTestSet();                                        // the paper already drawn
bool startPaperExam(int paper, const QString& title);      // a past paper sat as a marked test

// The redo of a practice pass (reopenRedoSet()), shown on the first question to redo when it opened.
SetOpening RebuildRedoSet(QString* error = nullptr);

// The practice board the editor and the colour scheme return to: the board with the case pane
// when CaseBoardActive is set, else Formlxty. Null when that board is not loaded.
PracticeBoard* callingPracticeBoard();
