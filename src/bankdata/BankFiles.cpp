#include "bankdata/BankFiles.h"

#include "store/Codec.h"
#include "store/Database.h"
#include "store/SingleNumber.h"
#include "store/Statements.h"

#include <QAtomicInt>
#include <QSet>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <cmath>

namespace {

// A plain connection that may create the file (the program's own connections never do).
QSqlDatabase createFile(const QString& path, QString* error)
{
    static QAtomicInt counter;
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 already exists").arg(path);
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                QStringLiteral("econlaw-writer-%1").arg(counter.fetchAndAddRelaxed(1)));
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        const QString name = db.connectionName();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return {};
    }
    return db;
}

bool run(QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        *error = query.lastError().text() + QStringLiteral(" [") + statement + QLatin1Char(']');
        return false;
    }
    return true;
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text); }

// The values of a bank row in the column order of the insert statements below.
void bindQuestionRow(QSqlQuery& query, const SourceQuestion& q, const QString& questionKey)
{
    for (const QVariant& value : {QVariant(q.id), QVariant(EncodeStoredText(q.question, questionKey)), QVariant(q.A), QVariant(q.B),
                                  QVariant(q.C), QVariant(q.D), textOrNull(q.E), QVariant(q.type), QVariant(q.chapter),
                                  QVariant(q.paper), QVariant(q.answer), QVariant(q.marked ? 1 : 0), QVariant(q.havesel),
                                  QVariant(q.selnum), QVariant(q.rightnum), QVariant(EncodeStoredText(q.explanation, questionKey)),
                                  q.hasPicture ? QVariant(q.picture) : QVariant(QMetaType::fromType<QByteArray>())})
        query.addBindValue(value);
}

}  // namespace

QString bankTableDefinition(const QString& table)
{
    return QStringLiteral("create table %1 (id INTEGER PRIMARY KEY, tm TEXT, A TEXT, B TEXT, C TEXT, D TEXT, E TEXT, "
                          "tx INTEGER NOT NULL DEFAULT 1, zh INTEGER NOT NULL DEFAULT 0, th INTEGER NOT NULL DEFAULT 0, "
                          "da TEXT, bz BOOLEAN NOT NULL DEFAULT 0, havesel INTEGER NOT NULL DEFAULT 0, "
                          "selnum INTEGER NOT NULL DEFAULT 1, rightnum INTEGER NOT NULL DEFAULT 1, jx TEXT, pic BLOB)")
        .arg(sql::quoteTable(table));
}

namespace {

bool writeCaptions(QSqlDatabase& db, const SourceBank& bank, QString* error)
{
    QSqlQuery list(db);
    list.prepare(QStringLiteral("insert into zhang (zjh, tbn) values (?, ?)"));
    for (const QString& caption : bank.captions) {
        list.addBindValue(caption);
        list.addBindValue(bank.key);
        if (!list.exec()) {
            *error = list.lastError().text();
            return false;
        }
    }
    return true;
}

// The table, its indexes, its rows and its list rows; the caller holds the transaction.
QString writeBankRows(QSqlDatabase& db, const SourceBank& bank, const QString& questionKey,
                      const std::function<void(int done, int total)>& progress = {})
{
    QString error;
    const QString table = sql::quoteTable(bank.table);
    if (!run(db, bankTableDefinition(bank.table), &error))
        return error;
    // The selectors count by type, chapter, paper and history: these indexes answer those counts
    // without touching the table's rows.
    const QString indexBase = QString(bank.table).replace(QLatin1Char('"'), QString());
    // The marked questions are few: they have a partial index of their own, which answers the counts
    // of the marked and finds them for clearing marks. The mark is not in the wide index, so that
    // clearing thousands of marks does not move thousands of its entries.
    if (!run(db, QStringLiteral("create index \"%1_by_type\" on %2 (tx, zh, th, selnum, rightnum)").arg(indexBase, table), &error)
        || !run(db, QStringLiteral("create index \"%1_marked\" on %2 (tx, zh, th, bz) where bz=true").arg(indexBase, table), &error))
        return error;

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into %1 (id, tm, A, B, C, D, E, tx, zh, th, da, bz, havesel, selnum, rightnum, jx, pic) "
                                  "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(table));
    const int total = static_cast<int>(bank.questions.size());
    int done = 0;
    for (const SourceQuestion& q : bank.questions) {
        bindQuestionRow(insert, q, questionKey);
        if (!insert.exec())
            return QStringLiteral("%1: %2").arg(q.origin, insert.lastError().text());
        if (progress)
            progress(++done, total);
    }
    if (!writeCaptions(db, bank, &error))
        return error;
    return {};
}

// Brings an existing bank table to the source's questions. A question that stays keeps the
// learner's fields (bz, havesel, selnum, rightnum); its texts, options, type, place, key and
// picture come from the source.
QString refreshBankRows(QSqlDatabase& db, const SourceBank& bank, const QString& questionKey, BankMergeCounts* counts)
{
    const QString table = sql::quoteTable(bank.table);
    QSet<int> stored;
    QSqlQuery ids(db);
    if (!ids.exec(QStringLiteral("select id from %1").arg(table)))
        return ids.lastError().text();
    while (ids.next())
        stored.insert(ids.value(0).toInt());

    QSqlQuery upsert(db);
    upsert.prepare(QStringLiteral("insert into %1 (id, tm, A, B, C, D, E, tx, zh, th, da, bz, havesel, selnum, rightnum, jx, pic) "
                                  "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict(id) do update set "
                                  "tm = excluded.tm, A = excluded.A, B = excluded.B, C = excluded.C, D = excluded.D, "
                                  "E = excluded.E, tx = excluded.tx, zh = excluded.zh, th = excluded.th, da = excluded.da, "
                                  "jx = excluded.jx, pic = excluded.pic").arg(table));
    QSet<int> inSource;
    for (const SourceQuestion& q : bank.questions) {
        inSource.insert(q.id);
        (stored.contains(q.id) ? counts->kept : counts->added) += 1;
        bindQuestionRow(upsert, q, questionKey);
        if (!upsert.exec())
            return QStringLiteral("%1: %2").arg(q.origin, upsert.lastError().text());
    }
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("delete from %1 where id = ?").arg(table));
    for (int id : std::as_const(stored)) {
        if (inSource.contains(id))
            continue;
        remove.addBindValue(id);
        if (!remove.exec())
            return remove.lastError().text();
        ++counts->removed;
    }
    QSqlQuery clearList(db);
    clearList.prepare(QStringLiteral("delete from zhang where tbn = ?"));
    clearList.addBindValue(bank.key);
    QString error;
    if (!clearList.exec())
        return clearList.lastError().text();
    if (!writeCaptions(db, bank, &error))
        return error;
    return {};
}

}  // namespace

QString writeBank(QSqlDatabase& db, const SourceBank& bank, const QString& questionKey,
                  const std::function<void(int done, int total)>& progress,
                  const std::function<QString(QSqlDatabase&)>& alsoInTransaction)
{
    if (!db.transaction())
        return db.lastError().text();
    QString error = writeBankRows(db, bank, questionKey, progress);
    if (error.isEmpty() && alsoInTransaction)
        error = alsoInTransaction(db);
    if (!error.isEmpty()) {
        db.rollback();
        return error;
    }
    if (!db.commit()) {
        const QString message = db.lastError().text();
        db.rollback();
        return message;
    }
    return {};
}

QString appendQuestions(QSqlDatabase& db, const QString& table, const std::vector<SourceQuestion>& questions,
                        const QString& questionKey, const std::function<void(int done, int total)>& progress)
{
    if (!hasTable(db, table))
        return QStringLiteral("there is no bank table %1").arg(table);
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into %1 (id, tm, A, B, C, D, E, tx, zh, th, da, bz, havesel, selnum, rightnum, jx, pic) "
                                  "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(sql::quoteTable(table)));
    const int total = static_cast<int>(questions.size());
    QString error;
    for (int done = 0; done < total && error.isEmpty(); ++done) {
        const SourceQuestion& q = questions[static_cast<size_t>(done)];
        bindQuestionRow(insert, q, questionKey);
        if (!insert.exec())
            error = QStringLiteral("%1: %2").arg(q.origin, insert.lastError().text());
        else if (progress)
            progress(done + 1, total);
    }
    if (error.isEmpty() && !db.commit())
        error = db.lastError().text();
    if (!error.isEmpty())
        db.rollback();
    return error;
}

QString mergeBanks(QSqlDatabase& db, const std::vector<SourceBank>& banks, const QString& questionKey,
                   std::vector<BankMergeCounts>* counts)
{
    counts->assign(banks.size(), BankMergeCounts());
    if (!db.transaction())
        return db.lastError().text();
    QString error;
    for (size_t i = 0; i < banks.size() && error.isEmpty(); ++i) {
        const SourceBank& bank = banks[i];
        if (hasTable(db, bank.table)) {
            // Rows written with other keys than the stored ones could never be read back together.
            SourceBank stored;
            error = readBank(db, bank.table, bank.key, questionKey, &stored);
            if (error.isEmpty())
                error = refreshBankRows(db, bank, questionKey, &(*counts)[i]);
        } else {
            error = writeBankRows(db, bank, questionKey);
            (*counts)[i].added = static_cast<int>(bank.questions.size());
        }
    }
    if (error.isEmpty() && !db.commit())
        error = db.lastError().text();
    if (!error.isEmpty()) {
        db.rollback();
        counts->assign(banks.size(), BankMergeCounts());
    }
    return error;
}

QString createQuestionDb(const QString& path, const std::vector<SourceBank>& banks, const QString& questionKey)
{
    QString error;
    QSqlDatabase db = createFile(path, &error);
    if (!db.isValid())
        return error;
    if (run(db, QStringLiteral("PRAGMA journal_mode=WAL"), &error)
        && run(db, QStringLiteral("create table zhang (zjh TEXT, tbn TEXT)"), &error)
        && run(db, sql::createSelectionTable(), &error)) {
        for (const SourceBank& bank : banks) {
            error = writeBank(db, bank, questionKey);
            if (!error.isEmpty())
                break;
        }
    }
    if (error.isEmpty())
        run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), &error);
    closeDatabase(db);
    return error;
}

QString createScoreDb(const QString& path, const AppSettings& s, const QString& settingsKey)
{
    QString error;
    QSqlDatabase db = createFile(path, &error);
    if (!db.isValid())
        return error;
    auto scramble = [&](const QString& text) { return encodeStoredTextWithDivisor(text, settingsKey, 8); };
    const bool ok =
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"), &error)
        && run(db, QStringLiteral("create table regid (Tt INTEGER, Tj INTEGER, MNdaixt INTEGER, MNduoxt INTEGER, "
                                  "MNpaixt INTEGER, MNbudxt INTEGER, MNalixt INTEGER, DFdaixt REAL, DFduoxt REAL, "
                                  "DFpaixt REAL, DFbudxt REAL, DFalixt REAL, QF REAL, TBcolor INTEGER, DDcolor INTEGER, "
                                  "DCcolor INTEGER, YXcolor INTEGER, TMcolor INTEGER, FMcolor INTEGER, SoftName TEXT, "
                                  "MyTel TEXT, MyEmail TEXT, MyShop TEXT, MyTx TEXT, MyQQ TEXT)"),
               &error)
        // The history lists the fields in this order under fixed column widths: the long texts
        // (chapter caption, hand-in time) stand where the wide columns are. 交卷时间 holds ISO 8601
        // text ("2026-12-12 21:30:05"), which sorts by time.
        && run(db, QStringLiteral("create table score (练习方式 TEXT, 考试科目 TEXT, 章节号 TEXT, 成绩 REAL, 订正 REAL, "
                                  "题量 INTEGER, 已答 INTEGER, 用时 TEXT, 交卷时间 TEXT)"),
               &error);
    if (ok) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into regid values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        insert.addBindValue(s.Tt);
        insert.addBindValue(s.Tj);
        for (int count : s.MN)
            insert.addBindValue(count);
        for (float mark : s.DF)
            insert.addBindValue(decimalOfSingle(mark));
        insert.addBindValue(decimalOfSingle(s.QF));
        for (quint32 colour : {s.TBcolor, s.DDcolor, s.DCcolor, s.YXcolor, s.TMcolor, s.FMcolor})
            insert.addBindValue(static_cast<qint64>(colour));
        for (const QString* text : {&s.SoftName, &s.MyTel, &s.MyEmail, &s.MyShop, &s.MyTx, &s.MyQQ})
            insert.addBindValue(scramble(*text));
        if (!insert.exec())
            error = insert.lastError().text();
    }
    if (error.isEmpty())
        run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), &error);
    closeDatabase(db);
    return error;
}

QString readBank(const QSqlDatabase& db, const QString& table, const QString& key, const QString& questionKey,
                 SourceBank* bank)
{
    *bank = SourceBank();
    bank->table = table;
    bank->key = key;
    QSqlQuery list(db);
    if (!list.exec(sql::chapterList(key)))
        return list.lastError().text();
    while (list.next())
        bank->captions << list.value(0).toString();
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("select id, tm, A, B, C, D, E, tx, zh, th, da, jx, pic, bz from %1 order by id")
                       .arg(sql::quoteTable(table))))
        return rows.lastError().text();
    // A text that does not unscramble (empty or not GBK) means the keys are not the ones the file
    // was built with; going on would hand back empty or garbled texts.
    auto unscramble = [&](const QString& stored, QString* plain) {
        *plain = DecodeStoredText(stored, questionKey, kQuestionDivisor);
        return stored.isEmpty() || (!plain->isEmpty() && !plain->contains(QChar::ReplacementCharacter));
    };
    while (rows.next()) {
        SourceQuestion q;
        q.id = rows.value(0).toInt();
        if (!unscramble(rows.value(1).toString(), &q.question) || !unscramble(rows.value(11).toString(), &q.explanation))
            return QStringLiteral("%1 id %2: the stored texts cannot be unscrambled with these keys (are they the keys the file was built with?)")
                .arg(table)
                .arg(q.id);
        q.A = rows.value(2).toString();
        q.B = rows.value(3).toString();
        q.C = rows.value(4).toString();
        q.D = rows.value(5).toString();
        q.E = rows.value(6).toString();
        q.type = rows.value(7).toInt();
        q.chapter = rows.value(8).toInt();
        q.paper = rows.value(9).toInt();
        q.answer = rows.value(10).toString();
        q.hasPicture = !rows.value(12).isNull();
        q.picture = rows.value(12).toByteArray();
        q.marked = rows.value(13).toBool();
        q.origin = QStringLiteral("%1 id %2").arg(table).arg(q.id);
        bank->questions.push_back(q);
    }
    return {};
}

QString readAllBanks(const QSqlDatabase& db, const QString& questionKey, std::vector<SourceBank>* banks)
{
    banks->clear();
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name")))
        return tables.lastError().text();
    QStringList names;
    const QStringList reserved = sql::reservedQuestionTables();
    while (tables.next())
        if (!reserved.contains(tables.value(0).toString().toLower()))
            names << tables.value(0).toString();
    for (const QString& table : names) {
        SourceBank bank;
        const QString error = readBank(db, table, QString(), questionKey, &bank);
        if (!error.isEmpty())
            return error;
        bank.papers = std::any_of(bank.questions.begin(), bank.questions.end(), [](const SourceQuestion& q) { return q.paper != 0; });
        banks->push_back(std::move(bank));
    }
    return {};
}

QByteArray makeToneWave(double frequency, int milliseconds, double secondFrequency)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = (secondFrequency > 0 && i > samples / 2) ? secondFrequency : frequency;
        // A short fade at both ends keeps the tone from clicking.
        const double edge = std::min({1.0, i / (rate * 0.01), (samples - i) / (rate * 0.01)});
        const auto value = static_cast<qint16>(std::lround(std::sin(2 * M_PI * f * t) * 9000 * edge));
        qToLittleEndian<qint16>(value, data.data() + i * 2);
    }
    QByteArray wave;
    auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wave.append(b, 4); };
    auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wave.append(b, 2); };
    wave.append("RIFF");
    put32(static_cast<quint32>(36 + data.size()));
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wave.append("data");
    put32(static_cast<quint32>(data.size()));
    wave.append(data);
    return wave;
}
