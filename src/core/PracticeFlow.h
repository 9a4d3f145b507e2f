#pragma once
#include "core/PracticeJudging.h"
#include "core/PracticeSetBuilder.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The course of one practice on CurrentSet, without widgets: moving through the set, judging the
// answers (only the first answer of a question in a pass counts), the first-time-right rate, the
// clock, the end of a pass with its redo and the one result row a practice leaves. A practice
// board shows what the flow says and reports the learner's actions to it.
class PracticeFlow {
public:
    // Where a move through the set arrived.
    enum class Move {
        Question,    // on a question, to be shown
        EndOfPass,   // past the last question of the pass
        Nothing,     // no set open (or an empty one): nothing to show
    };
    // One question back; the first question stays where it is.
    Move previous();
    // One question on; EndOfPass once past the last.
    Move next();

    // At the end of a pass: every question of the set has been right at its first answer, or
    // some are left to redo.
    enum class PassEnd { AllRight, SomeLeft };
    PassEnd passEnd() const;
    // The redo of the questions still flagged; the set in progress is closed first. Opened puts the
    // set on its first question.
    SetOpening redo(QString* error = nullptr);

    // The current question's position (CurrentPosition is set to it), 0 without one.
    int enterCurrentQuestion();
    // The answer given to the current question in this pass, and its key.
    QString givenAnswer() const;
    QString key() const;

    // Judges a chosen row (0 to 4) of the current question.
    Judgment judgeRow(int row);
    // Judges an answer of digits ("13" for the first and third rows); nothing for the empty answer
    // (nothing ticked: nothing judged or counted).
    std::optional<Judgment> judgeAnswer(const QString& answer);
    // The first-time-right rate in whole percent, as of the last judgment.
    int rate() const { return rate_; }

    // One second of the clock.
    void tick() { ++elapsedSeconds_; }
    qint64 elapsedSeconds() const { return elapsedSeconds_; }
    QString elapsedText() const;   // "已用时间 H:MM:SS"

    // Ends the practice once: stores its result row, closes the set and the question database.
    // Returns whether the row was stored (false with the reason); a second call does nothing and
    // returns true.
    bool finish(QString* reason = nullptr);
    bool finished() const { return finished_; }

    // Seconds typed or chosen for the auto-advance or the delayed judging, as a timer interval in
    // milliseconds; nothing when the text is not a usable number of seconds.
    static std::optional<int> intervalOfSeconds(const QString& text);

private:
    Judgment judge(const QString& answer);

    int rate_ = 0;
    qint64 elapsedSeconds_ = 0;
    bool finished_ = false;
};
