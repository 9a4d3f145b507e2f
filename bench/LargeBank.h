#pragma once
#include <QString>

// A generated chapter bank of realistic size for the benchmarks: 100,000 questions over eight
// chapters, question and explanation texts of typical length (scrambled as stored), a picture on
// every fiftieth question, and practice statistics spread as after months of use.
// ECONLAW_BENCH_QUESTIONS overrides the number of questions (e.g. 1000000).
struct LargeBankOptions {
    int questions = 100000;
    int chapters = 8;
    unsigned seed = 20261212;
};

// Builds data/test.dat and data/score.dat in a new temporary program folder, points the program at
// it and returns the folder ("" on failure, with the reason on stderr). The folder is reused by
// later calls in the same process and removed when the process ends.
QString prepareLargeBank(const LargeBankOptions& options = {});
