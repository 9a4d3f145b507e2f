#pragma once
#include <QString>
#include <array>

class RecordSet;

// A question as the editor shows and saves it: the question text and the explanation in clear,
// everything else as stored.
struct EditedQuestion {
    QString question;                 // tm
    std::array<QString, 5> options;   // A to E
    QString chapter;                  // zh
    QString type;                     // tx
    QString answer;                   // da: option digits, ascending
    QString explanation;              // jx
};

// The current row of a bank record set, with tm and jx unscrambled (an empty or Null jx gives the
// empty text, an empty or Null E likewise).
EditedQuestion readQuestionForEditing(const RecordSet& record);

// Multiple choice, case and composite questions are answered with check boxes; single choice and
// true/false with option buttons.
bool isAnsweredWithCheckBoxes(int type);

// The digits 1 to 5 of the ticked boxes, in that order ("13" for A and C, "" for none).
QString BuildAnswerDigits(const std::array<bool, 5>& ticked);

// Why the editor cannot save the question, or the empty text when it can: the question text and the
// options A to D must be filled in, an answer chosen, a chapter given, and the question text and the
// explanation must hold only characters that can be stored scrambled.
QString editedQuestionProblem(const EditedQuestion& edited);

// Writes the question into the record set's current row (tm and A to E by their positions 2 to 7,
// tm and jx scrambled with the run state's keys), sets selnum and rightnum back to 1 and writes the
// row back. False with *error, the database's message, when the row could not be written; the row
// then holds what the table holds.
bool SaveEditedQuestion(RecordSet& record, const EditedQuestion& edited, QString* error = nullptr);
