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
struct RunState {
    // Connections and the question set in progress.
    QSqlDatabase QuestionDb;
    QSqlDatabase ScoreDb;
    std::unique_ptr<RecordSet> CurrentSet;
    int SetSize = 0;
    int CurrentPosition = 0;
    AnswerList AnswerKeyList;
    AnswerList UserAnswerList;
    QString SqlText;

    // The bank and the set in progress.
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

    // Progress and result of the practice or test.
    int FirstRightCount = 0;
    int FirstAnswerCount = 0;
    bool AnsweredBefore = false;
    int AnsweredCount = 0;
    bool TestScored = false;
    float FirstScore = 0;
    float CorrectedScore = 0;
    QString TimeUsedText;

    // Settings and texts loaded by the main board.
    int ExamMinutes = 0;
    int SubmitMinutes = 0;
    std::array<float, 5> TypeMarks{};
    float WrongDeduction = 0;
    quint32 TBcolor = 0;
    quint32 DDcolor = 0;
    quint32 DCcolor = 0;
    quint32 YXcolor = 0;
    quint32 TMcolor = 0;
    quint32 FMcolor = 0;
    QString ProgramName;
    QString PublisherName;
    QString AppTitle;
    QString ContactText;
    QString ShopLink;
    QString ContactLink;
    QString SpaceLink;
    QString MachineName;

    // Codec keys.
    QString QuestionKey;
    QString ExplanationKey;
    QString SettingsKey;
};

RunState& runState();

// Closes the set and both connections and puts every value back to its start (tests use it).
void resetRunState();
