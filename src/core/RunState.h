#pragma once
#include "core/AnswerList.h"
#include "store/RecordSet.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <memory>

// The values the screens hand to each other. A screen sets them and shows the next screen, which
// reads them; nothing is passed as arguments. Five-entry groups are indexed by typeSlot() for the
// types 1, 2, 3, 5, 6.
//
// The values come in named groups, and RunState is all of them, so every value keeps its name
// (runState().TypeCounts) while a step can work on a group as one value: compute a SetSelection
// locally and assign it to the run state's selection only when the step succeeds.

// Connections and the question set in progress.
struct SetInProgress {
    QSqlDatabase QuestionDb;
    QSqlDatabase ScoreDb;
    std::unique_ptr<RecordSet> CurrentSet;
    int SetSize = 0;
    int CurrentPosition = 0;
    AnswerList AnswerKeyList;
    AnswerList UserAnswerList;
    QString SqlText;
};

// The bank and what is chosen of it for the set in progress.
struct SetSelection {
    QString CurrentBankTable;
    QString CurrentBankKey;
    QString SubjectName;
    QString SetTitle;
    QString ChapterCondition;
    QString HistoryFilter;
    std::array<int, 5> BankTypeCounts{};
    std::array<int, 5> TypeCounts{};
    int QuestionCount = 0;
    QString ModeName;
    QString ChapterText;
    bool MarkScoring = false;
    bool CaseBoardActive = false;
};

// Progress and result of the practice or test.
struct ProgressAndResult {
    int FirstRightCount = 0;
    int FirstAnswerCount = 0;
    bool AnsweredBefore = false;
    int AnsweredCount = 0;
    bool TestScored = false;
    float FirstScore = 0;
    float CorrectedScore = 0;
    QString TimeUsedText;
};

// The exam settings loaded by the main board.
struct RunSettings {
    int ExamMinutes = 0;
    int SubmitMinutes = 0;
    std::array<float, 5> TypeMarks{};
    float WrongDeduction = 0;
};

// The boards' colours loaded by the main board (32-bit values, red in the low byte).
struct RunColours {
    quint32 TBcolor = 0;
    quint32 DDcolor = 0;
    quint32 DCcolor = 0;
    quint32 YXcolor = 0;
    quint32 TMcolor = 0;
    quint32 FMcolor = 0;
};

// The texts loaded by the main board.
struct RunTexts {
    QString ProgramName;
    QString PublisherName;
    QString AppTitle;
    QString ContactText;
    QString ShopLink;
    QString ContactLink;
    QString SpaceLink;
    QString MachineName;
};

// The codec keys.
struct CodecKeys {
    QString QuestionKey;
    QString ExplanationKey;
    QString SettingsKey;
};

struct RunState : SetInProgress, SetSelection, ProgressAndResult, RunSettings, RunColours, RunTexts, CodecKeys {
    SetInProgress& set() { return *this; }
    SetSelection& selection() { return *this; }
    const SetSelection& selection() const { return *this; }
    ProgressAndResult& progress() { return *this; }
    RunSettings& settings() { return *this; }
    RunColours& colours() { return *this; }
    RunTexts& texts() { return *this; }
    CodecKeys& codecKeys() { return *this; }
};

RunState& runState();

// Closes the set and both connections and puts every value back to its start (tests use it).
void resetRunState();
