#include "core/QuestionBook.h"

#include "core/PracticeDisplayText.h"
#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlRecord>

QString bookAnswerText(int type, const QString& key)
{
    if (type == kTrueFalse)
        return key.trimmed() == QLatin1String("1") ? QStringLiteral("正确") : QStringLiteral("错误");
    QString letters;
    for (QChar digit : key)
        if (digit >= QLatin1Char('1') && digit <= QLatin1Char('5'))
            letters += QChar(u'A' + (digit.unicode() - u'1'));
    return letters;
}

QString bookStatement(const SetSelection& selection)
{
    QStringList types;
    for (size_t slot = 0; slot < kCountedTypes.size(); ++slot)
        if (selection.TypeCounts[slot] > 0)
            types << QString::number(kCountedTypes[slot]);
    if (types.isEmpty())
        types << QStringLiteral("0");
    return sql::selectBook(selection.CurrentBankTable, types.join(QLatin1Char(',')), selection.ChapterCondition,
                           selection.HistoryFilter);
}

bool QuestionBookReader::open(const QSqlDatabase& db, const SetSelection& selection, QString* error)
{
    const QString statement = bookStatement(selection);
    bool ok = false;
    count_ = queryCount(db, QStringLiteral("select count(*) from (%1)").arg(statement), error, &ok);
    if (!ok)
        return false;
    chapterCaptions_.clear();
    QSqlQuery captions(db);
    if (captions.exec(sql::chapterList(selection.CurrentBankKey)))
        while (captions.next())
            chapterCaptions_ << captions.value(0).toString();
    // The paper bank numbers its papers in th; the chapter bank its chapters in zh.
    paperBank_ = selection.ChapterCondition.contains(QLatin1String("th="));
    query_ = QSqlQuery(db);
    query_.setForwardOnly(true);
    if (!query_.exec(statement)) {
        if (error)
            *error = query_.lastError().text();
        return false;
    }
    return true;
}

bool QuestionBookReader::next(BookQuestion* question)
{
    if (!query_.isActive() || !query_.next())
        return false;
    const QSqlRecord row = query_.record();
    auto field = [&row](const char* name) { return row.value(QLatin1String(name)); };
    BookQuestion q;
    q.id = field("id").toInt();
    const int type = field("tx").toInt();
    const int chapter = field(paperBank_ ? "th" : "zh").toInt();
    q.chapter = chapter >= 1 && chapter <= chapterCaptions_.size() ? chapterCaptions_.at(chapter - 1)
                                                                    : QStringLiteral("第%1章").arg(chapter);
    const QuestionType* kind = questionType(type);
    q.typeName = kind ? QString::fromUtf8(kind->boardName) : QString::number(type);
    q.text = decodedQuestionText(field("tm"));
    if (type != kTrueFalse)
        for (int i = 0; i < 5; ++i)
            q.options[static_cast<size_t>(i)] = field(QByteArray(1, char('A' + i)).constData()).toString();
    q.answer = bookAnswerText(type, field("da").toString());
    q.done = qMax(0, field("selnum").toInt() - 1);
    q.right = qMax(0, field("rightnum").toInt() - 1);
    q.marked = field("bz").toBool();
    q.explanation = decodedExplanation(field("jx"));
    q.picture = field("pic").toByteArray();
    *question = std::move(q);
    return true;
}
