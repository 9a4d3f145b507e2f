#include "core/FsrsScheduler.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;
constexpr qint64 kMinute = 60;
constexpr qint64 kDay = 24 * 60 * 60;

double clampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

double initialStability(const FsrsParameters& p, FsrsGrade g) { return std::max(p.w[static_cast<int>(g) - 1], 0.1); }

double initialDifficulty(const FsrsParameters& p, FsrsGrade g)
{
    return clampDifficulty(p.w[4] - (static_cast<int>(g) - 3) * p.w[5]);
}

double nextDifficulty(const FsrsParameters& p, double d, FsrsGrade g)
{
    const double moved = d - p.w[6] * (static_cast<int>(g) - 3);
    // Mean reversion towards the difficulty of a first "good".
    return clampDifficulty(p.w[7] * p.w[4] + (1 - p.w[7]) * moved);
}

double recallStability(const FsrsParameters& p, double d, double s, double r, FsrsGrade g)
{
    const double hardPenalty = g == FsrsGrade::Hard ? p.w[15] : 1.0;
    const double easyBonus = g == FsrsGrade::Easy ? p.w[16] : 1.0;
    return s * (1 + std::exp(p.w[8]) * (11 - d) * std::pow(s, -p.w[9]) * (std::exp((1 - r) * p.w[10]) - 1) * hardPenalty
                        * easyBonus);
}

double forgetStability(const FsrsParameters& p, double d, double s, double r)
{
    return p.w[11] * std::pow(d, -p.w[12]) * (std::pow(s + 1, p.w[13]) - 1) * std::exp((1 - r) * p.w[14]);
}

FsrsCard scheduled(FsrsCard card, qint64 now, FsrsPhase phase, int days, qint64 stepSeconds = 0)
{
    card.phase = phase;
    card.scheduledDays = days;
    card.due = now + (days > 0 ? days * kDay : stepSeconds);
    card.lastReview = now;
    ++card.reps;
    return card;
}
}

double fsrsRetrievability(double elapsedDays, double stability)
{
    return std::pow(1 + kFactor * elapsedDays / stability, kDecay);
}

int fsrsInterval(double stability, const FsrsParameters& parameters)
{
    const double days = stability / kFactor * (std::pow(parameters.requestRetention, 1 / kDecay) - 1);
    const double bounded = std::clamp(days, 1.0, static_cast<double>(parameters.maximumIntervalDays));
    return std::clamp(static_cast<int>(std::lround(bounded)), 1, parameters.maximumIntervalDays);
}

FsrsCard reviewCard(const FsrsCard& card, FsrsGrade grade, qint64 now, const FsrsParameters& p)
{
    switch (card.phase) {
    case FsrsPhase::New: {
        FsrsCard next = card;
        next.stability = initialStability(p, grade);
        next.difficulty = initialDifficulty(p, grade);
        if (grade == FsrsGrade::Easy)
            return scheduled(next, now, FsrsPhase::Review, fsrsInterval(next.stability, p));
        const qint64 step = grade == FsrsGrade::Again ? 1 : grade == FsrsGrade::Hard ? 5 : 10;
        return scheduled(next, now, FsrsPhase::Learning, 0, step * kMinute);
    }
    case FsrsPhase::Learning:
    case FsrsPhase::Relearning: {
        // A (re)learning step keeps stability and difficulty; "good" or "easy" graduates the card.
        const int good = fsrsInterval(card.stability, p);
        if (grade == FsrsGrade::Again || grade == FsrsGrade::Hard)
            return scheduled(card, now, card.phase, 0, (grade == FsrsGrade::Again ? 5 : 10) * kMinute);
        return scheduled(card, now, FsrsPhase::Review, grade == FsrsGrade::Good ? good : good + 1);
    }
    case FsrsPhase::Review: {
        const double elapsedDays = static_cast<double>(std::max<qint64>(0, now - card.lastReview) / kDay);
        const double r = fsrsRetrievability(elapsedDays, card.stability);
        const double d = card.difficulty;
        const double s = card.stability;
        int hard = fsrsInterval(recallStability(p, d, s, r, FsrsGrade::Hard), p);
        int good = fsrsInterval(recallStability(p, d, s, r, FsrsGrade::Good), p);
        hard = std::min(hard, good);
        good = std::max(good, hard + 1);
        const int easy = std::max(fsrsInterval(recallStability(p, d, s, r, FsrsGrade::Easy), p), good + 1);

        FsrsCard next = card;
        next.difficulty = nextDifficulty(p, d, grade);
        if (grade == FsrsGrade::Again) {
            next.stability = forgetStability(p, d, s, r);
            ++next.lapses;
            return scheduled(next, now, FsrsPhase::Relearning, 0, 5 * kMinute);
        }
        next.stability = recallStability(p, d, s, r, grade);
        return scheduled(next, now, FsrsPhase::Review, grade == FsrsGrade::Hard ? hard : grade == FsrsGrade::Good ? good : easy);
    }
    }
    return card;
}
