#include "select/MarkMaintenance.h"

#include "core/QuestionSearch.h"
#include "core/RunState.h"
#include "platform/Platform.h"
#include "core/SelectionCounts.h"
#include "store/Database.h"
#include "store/Statements.h"

namespace {
QString countText(int n)
{
    return QStringLiteral("所选题库标记的总题数") + QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
}

bool confirmed(const QString& text)
{
    return platform().showMessage(text, MessageButtons::OkCancel, MessageIcon::Stop, runState().AppTitle)
        == MessageAnswer::Ok;
}

void showDatabaseError(const QString& error)
{
    showOk(QStringLiteral("题库读写出错：") + error, runState().AppTitle, MessageIcon::Stop);
}
}

void clearMarksOfBank()
{
    const RunState& state = runState();
    const QString& title = state.AppTitle;
    QString error;
    bool read = false;
    const int marked = queryCount(state.QuestionDb, sql::countMarked(state.CurrentBankTable), &error, &read);
    if (!read) {
        showDatabaseError(error);
        return;
    }
    showOk(countText(marked), title);
    if (marked == 0)
        return;
    if (!confirmed(QStringLiteral("所选题库中标记的试题将被去掉所做标记，") + QLatin1Char('\n')
                   + QStringLiteral("只是去掉标记，标记的试题并不会被删除。")))
        return;
    if (!execute(state.QuestionDb, sql::clearMarks(state.CurrentBankTable), &error)) {
        showDatabaseError(error);
        return;
    }
    showOk(QStringLiteral("已经全部去掉本题库中试题的标注"), title);
}

void deleteMarkedQuestionsOfBank()
{
    const RunState& state = runState();
    const QString& title = state.AppTitle;
    QString error;
    // A count that cannot be read counts as nothing to delete.
    const int marked = queryCount(state.QuestionDb, sql::countMarkedDeletable(state.CurrentBankTable), &error);
    showOk(countText(marked), title);
    if (marked == 0)
        return;
    if (!confirmed(QStringLiteral("所选题库中标记的试题将彻底被删除，") + QLatin1Char('\n')
                   + QStringLiteral("删除后试题将不能恢复，请慎重！")))
        return;
    if (!execute(state.QuestionDb, sql::deleteMarked(state.CurrentBankTable), &error)) {
        // The delete is one statement: when it fails, no question was removed.
        showOk(QStringLiteral("标记过的试题没有删除成功，题库中的试题都还在。") + QLatin1Char('\n') + error, title,
               MessageIcon::Stop);
        return;
    }
    noteBankTextsChanged();
    showOk(QStringLiteral("已经彻底删除本题库中标记的试题"), title);
}
