#pragma once
#include <QString>

// The answer encoding shared by every board: a string of option digits "1" to "5" for A to E, in
// ascending order, without separators; the empty string means not answered. An answer is right
// when it equals the key as text.

inline bool isRightAnswer(const QString& answer, const QString& key) { return answer == key; }

// "  【正确答案：" + the letters of the key's digits + "】 " (digits other than 1 to 5 add nothing).
QString correctAnswerTagFor(const QString& key);

// The tag of the key at the run state's CurrentPosition.
QString CorrectAnswerTag();

// Seconds as H:MM:SS, hours unpadded (3909 -> "1:05:09"); negative values count as 0.
QString formatHms(qint64 seconds);
