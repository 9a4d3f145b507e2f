#include "core/ExamSettings.h"
#include "store/SingleNumber.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/NumberText.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"
#include "store/SettingsRow.h"
#include "store/Statements.h"

namespace {
// The type's name in the notice and the settings, by slot.
QString typeLabel(int slot) { return QString::fromUtf8(countedType(slot).boxName); }
}

ExamSettingsValues defaultExamSettings()
{
    ExamSettingsValues values;
    values.examMinutes = 120;
    values.submitMinutes = 0;
    values.counts = {24, 14, 0, 4, 1};
    values.marks = {1, 1.5f, 0, 14, 0};
    values.deduction = 0.5f;
    return values;
}

ExamSettingsCheck checkExamSettings(const ExamSettingsValues& values)
{
    if (values.examMinutes < 3 || values.submitMinutes > values.examMinutes)
        return ExamSettingsCheck::BadTimes;
    if (values.counts[0] > 100 || values.counts[1] > 60 || values.counts[2] > 100 || values.counts[3] > 40)
        return ExamSettingsCheck::TooManyQuestions;
    return ExamSettingsCheck::Ok;
}

QString examSettingsCheckMessage(ExamSettingsCheck check)
{
    switch (check) {
    case ExamSettingsCheck::BadTimes: return QStringLiteral("考试时间设置不正确，请重新调整！");
    case ExamSettingsCheck::TooManyQuestions: return QStringLiteral("题量设置超过题库限制，请重新调整！");
    case ExamSettingsCheck::Ok: break;
    }
    return {};
}

bool saveExamSettings(const ExamSettingsValues& values, QString* error)
{
    QString reason;
    bool saved = false;
    if (OpenScoreDb(&reason)) {
        RecordSet row;
        if (!row.open(runState().ScoreDb, sql::settingsTable())) {
            reason = row.lastError();
        } else if (!row.hasCurrent()) {
            reason = QStringLiteral("设置记录不存在");
        } else {
            row.moveFirst();
            row.setField(QStringLiteral("Tt"), values.examMinutes);
            row.setField(QStringLiteral("Tj"), values.submitMinutes);
            for (size_t i = 0; i < 5; ++i)
                row.setField(QLatin1String(kCountFields[i]), values.counts[i]);
            for (size_t i = 0; i < 5; ++i)
                row.setField(QLatin1String(countedType(static_cast<int>(i)).markField), decimalOfSingle(values.marks[i]));
            row.setField(QStringLiteral("QF"), decimalOfSingle(values.deduction));
            saved = row.update();
            if (!saved)
                reason = row.lastError();
        }
        row.close();
    }
    CloseScoreDb();
    if (error)
        *error = reason;
    return saved;
}

ExamSettingsValues examSettingsFromRunState()
{
    const RunState& state = runState();
    ExamSettingsValues values;
    values.examMinutes = state.ExamMinutes;
    values.submitMinutes = state.SubmitMinutes;
    values.counts = state.TypeCounts;
    values.marks = state.TypeMarks;
    values.deduction = state.WrongDeduction;
    return values;
}

void applyExamSettingsToRunState(const ExamSettingsValues& values)
{
    RunState& state = runState();
    state.ExamMinutes = values.examMinutes;
    state.SubmitMinutes = values.submitMinutes;
    state.TypeCounts = values.counts;
    state.TypeMarks = values.marks;
    state.WrongDeduction = values.deduction;
}

QString noticeTimeLine(int examMinutes, int submitMinutes)
{
    return QStringLiteral("考试时间为 ") + QString::number(examMinutes) + QStringLiteral(" 分钟，开考 ")
        + QString::number(submitMinutes) + QStringLiteral(" 分钟后可以交卷");
}

QString noticeTypeLine(int slot, int count, float marks)
{
    return typeLabel(slot) + QStringLiteral("共 ") + QString::number(count)
        + QStringLiteral(" 题，每题 ") + plainNumber(marks) + QStringLiteral(" 分，共 ")
        + plainNumber(typeMarks(count, marks)) + QStringLiteral(" 分");
}

QString noticeTotalLine(const std::array<int, 5>& counts, const std::array<float, 5>& marks)
{
    return QStringLiteral("共 ") + QString::number(totalCount(counts)) + QStringLiteral(" 题，合计 ")
        + plainNumber(totalMarks(counts, marks)) + QStringLiteral(" 分");
}

QString noticeDeductionLine(float deduction)
{
    if (deduction == 0)
        return {};
    return QStringLiteral("判断题做错倒扣 ") + plainNumber(deduction) + QStringLiteral("分，本类试题最低零分");
}

QString settingsTypeLine(int slot, float product)
{
    const QString gaps = slot == 4 ? QStringLiteral("共        题，每题      分，共 ") : QStringLiteral("共      题，每题      分，共 ");
    return typeLabel(slot) + gaps + plainNumber(product) + QStringLiteral(" 分");
}

QString settingsSummaryLine(int totalCount, float totalMarks)
{
    return QStringLiteral("共 ") + QString::number(totalCount) + QStringLiteral(" 题，合计  ") + plainNumber(totalMarks)
        + QStringLiteral(" 分");
}

float totalMarks(const std::array<int, 5>& counts, const std::array<float, 5>& marks)
{
    double total = 0;
    for (size_t i = 0; i < 5; ++i)
        total += counts[i] * decimalOfSingle(marks[i]);
    return singleOfMarks(total);
}

float typeMarks(int count, float mark)
{
    return singleOfMarks(count * decimalOfSingle(mark));
}

int totalCount(const std::array<int, 5>& counts)
{
    int total = 0;
    for (int count : counts)
        total += count;
    return total;
}

void clampToBank(std::array<int, 5>& counts, const std::array<int, 5>& bankCounts)
{
    for (size_t i = 0; i < 5; ++i)
        if (bankCounts[i] < counts[i])
            counts[i] = bankCounts[i];
}
