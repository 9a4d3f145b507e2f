#pragma once
#include <QtGlobal>
#include <array>

// The memory model behind "今日复习": FSRS-4.5 (Free Spaced Repetition Scheduler, version 4.5 of the
// open-spaced-repetition project), with its published default parameters and the scheduling of its
// reference implementation py-fsrs 2.5.1: a new card goes through a short learning step, a card in
// review gets an interval at which the predicted recall falls to the requested 90 %, and a lapse
// goes through a short relearning step. The formulas are written from the project's public
// description of the algorithm (wiki "The Algorithm", FSRS-4.5):
//
//   R(t, S)   = (1 + F·t/S)^D                      D = -0.5, F = 19/81 (R(S, S) = 0.9)
//   I(S)      = S/F · (r^(1/D) − 1), rounded, at least one day (r the requested retention)
//   S0(G)     = w[G−1]                              D0(G) = w4 − (G − 3)·w5, within 1..10
//   S'r(D,S,R,G) = S·(1 + e^w8 · (11 − D) · S^−w9 · (e^(w10·(1 − R)) − 1) · (w15 if Hard) · (w16 if Easy))
//   S'f(D,S,R)   = w11 · D^−w12 · ((S + 1)^w13 − 1) · e^(w14·(1 − R))
//   D'(D,G)   = w7·D0(3) + (1 − w7)·(D − w6·(G − 3)), within 1..10
//
// Times are whole seconds since the epoch; elapsed time counts in whole days, as the reference does.

enum class FsrsGrade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class FsrsPhase { New = 0, Learning = 1, Review = 2, Relearning = 3 };

struct FsrsParameters {
    // The published FSRS-4.5 defaults.
    std::array<double, 17> w{0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298, 0.8975, 0.031, 1.6474,
                             0.1367, 1.0461, 2.1072, 0.0793, 0.3246, 1.587, 0.2272, 2.8755};
    double requestRetention = 0.9;
    int maximumIntervalDays = 36500;
};

// What the model keeps of one question.
struct FsrsCard {
    FsrsPhase phase = FsrsPhase::New;
    double stability = 0;
    double difficulty = 0;
    int reps = 0;
    int lapses = 0;
    qint64 lastReview = 0;     // seconds; 0 before the first review
    qint64 due = 0;            // seconds
    int scheduledDays = 0;     // 0 for a (re)learning step of minutes
};

// The card after a review with `grade` at `now`.
FsrsCard reviewCard(const FsrsCard& card, FsrsGrade grade, qint64 now, const FsrsParameters& parameters = {});

// The parts of the model, for the tests and the curious.
double fsrsRetrievability(double elapsedDays, double stability);
int fsrsInterval(double stability, const FsrsParameters& parameters = {});
