#pragma once

// Marks and scores are single-precision values. Widened to double as they are, they carry the
// binary error of the float (0.9f is 0.9000000357627869); these keep the decimal the learner wrote.

// The double that has the same shortest decimal digits as the float: 0.9f gives 0.9.
double decimalOfSingle(float value);

// A sum or product of marks, worked out in double from their decimals, as a float kept to
// four decimal places: 3 × 0.3 is 0.9, not 0.90000004.
float singleOfMarks(double value);
