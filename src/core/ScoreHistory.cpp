#include "core/ScoreHistory.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/NumberText.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

namespace {
// 成绩 and 订正 are single-precision values: shown as the float they are (0.9), not as the double
// that a widened float reads back as (0.9000000357627869).
QString historyCellText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double)
        return plainNumber(static_cast<float>(value.toDouble()));
    return value.toString();
}
}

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
                    row << historyCellText(query.value(i));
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
