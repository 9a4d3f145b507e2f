#pragma once
#include <QString>

// A single-precision number in plain decimal form, without grouping, exponent or trailing zeros:
// 1.5, 21, 101, 0.1, 72.5. The digits are the shortest that read back as the same float.
QString plainNumber(float value);

// The leading numeric part of a typed text as a number: "12abc" is 12, "1.5.2" is 1.5, and an
// empty text or one that does not start with a digit or a point is 0. Leading blanks are skipped;
// the boxes take no signs, so neither does this.
double leadingNumber(const QString& text);
