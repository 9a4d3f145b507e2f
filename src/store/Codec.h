#pragma once
#include <QString>

// The scrambling of stored texts: every byte of a text's GBK form becomes a pair of key characters
// that also carry a small random number, so the same text scrambles differently each time.
// Question texts and explanations use divisor 12, the settings texts divisor 8.

inline constexpr int kQuestionDivisor = 12;
inline constexpr int kSettingsDivisor = 8;

// Returns the plain text, or the empty text when any pair is not valid for the key.
QString DecodeStoredText(const QString& text, const QString& key, int divisor);

// Scrambles with divisor 12, as the program stores question texts and explanations.
QString EncodeStoredText(const QString& text, const QString& key);

// Scrambles for any divisor; the random number stays below the divisor (and below 10), so the
// text decodes with that divisor. The bank tool writes the settings texts with divisor 8.
QString encodeStoredTextWithDivisor(const QString& text, const QString& key, int divisor);

// Texts are scrambled as GBK bytes, so a character outside GBK cannot be stored (the text would
// scramble to the empty text). Returns the first such character of the text, or the empty text when
// every character can be stored.
QString firstUnstorableCharacter(const QString& text);

// True when the key has 62 distinct letters and digits.
bool isValidCodecKey(const QString& key);
