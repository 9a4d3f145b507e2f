#include "core/ScoreHistory.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

bool readScoreHistory(ScoreHistory* history, QString* error)
{
    *history = ScoreHistory();
    if (!OpenScoreDb(error))
        return false;
    bool ok = true;
    {
        QSqlQuery query(runState().ScoreDb);
        query.setForwardOnly(true);
        if (query.exec(sql::scoreHistory())) {
            const QSqlRecord fields = query.record();
            for (int i = 0; i < fields.count(); ++i)
                history->headers << fields.fieldName(i);
            while (query.next()) {
                QStringList row;
                for (int i = 0; i < fields.count(); ++i)
                    row << query.value(i).toString();
                history->rows << row;
            }
        } else {
            ok = false;
            if (error)
                *error = query.lastError().text();
        }
    }
    CloseScoreDb();
    return ok;
}

int historyColumnWidth(int position)
{
    static const int widths[] = {900, 1000, 2400, 600, 600, 600, 600, 1000, 2400};
    const int count = static_cast<int>(std::size(widths));
    return widths[std::clamp(position, 1, count) - 1];
}

Qt::Alignment historyColumnAlignment(int position)
{
    if (position <= 3)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (position <= 8)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}
