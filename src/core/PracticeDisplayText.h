#pragma once
#include <QString>
#include <QVariant>

// The texts a practice board shows for the current question.

// " (试题号" + id + "，已做" + (selnum - 1) + "次，" + "做对" + (rightnum - 1) + "次)"
QString headerSuffix(int id, int selnum, int rightnum);

// The position in the set, "、" and the question text.
QString questionLine(int position, const QString& questionText);

// "A、" + the option text; a Null option adds nothing.
QString optionRowText(int row, const QVariant& option);

// True when an option field holds a text (neither Null nor empty).
bool hasOptionText(const QVariant& option);

// tm and jx as stored, decoded with the run state's keys (the empty text when they do not decode).
QString decodedQuestionText(const QVariant& tm);
QString decodedExplanation(const QVariant& jx);

// The correct-answer tag of CurrentPosition followed by the decoded explanation (or the tag alone).
QString explanationText(const QVariant& jx);
