#pragma once
#include "core/PracticeSetBuilder.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <random>

// Drawing a test paper: each question is drawn uniformly among the questions of its type not yet
// drawn, flagged with havesel = 1 in the bank table, and the paper is opened as CurrentSet in the
// order tx, id. The navigator shows it.

// The random generator of the draws, seeded from the clock by PrepareTestDraw().
std::mt19937_64& examDrawRandom();

// Draws counts[typeSlot(t)] questions of each type t (in the order 1, 2, 3, 5, 6) among the rows of
// the table that match the condition and filter fragments and are not flagged yet, and flags them.
// A type that has fewer questions than asked gives all it has. Returns false with *error when the
// bank cannot be read or written.
bool drawPaperQuestions(const QSqlDatabase& db, const QString& table, const std::array<int, 5>& counts,
                        const QString& condition, const QString& filter, std::mt19937_64& random,
                        QString* error = nullptr);

// A new, unopened CurrentSet; the generator seeded from the clock; every havesel of the bank cleared.
bool PrepareTestDraw(QString* error = nullptr);

// What came of drawing or opening a paper: Opened, or Empty / Failed (the bank refused) with the
// text that tells the learner why.
struct PaperOpening {
    SetOpening result = SetOpening::Opened;
    QString refusal;
    bool opened() const { return result == SetOpening::Opened; }
};

// Draws the TypeCounts of `start` within the condition and filter fragments (both empty for a mock
// exam from the whole bank), then openDrawnPaper(). `start` becomes the run state's selection only
// when the paper opened; nothing stays open when it cannot be built.
PaperOpening drawPaper(const SetSelection& start, const QString& condition, const QString& filter);

// Opens the flagged paper as CurrentSet (left on its last row), fills SetSize and both answer lists.
// An empty paper is refused with "题目数量不能为零！".
PaperOpening openDrawnPaper();
