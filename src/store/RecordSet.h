#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlQuery>
#include <memory>
#include <vector>

// An updatable, scrollable set of rows of one table, opened on a "select <fields> from <table> ..."
// statement. The set keeps the rowids of its rows in statement order and reads only the current
// row, so long texts and pictures of other rows never sit in memory. Assigned fields are written
// back by rowid, explicitly with update() or implicitly when the set moves or closes.
class RecordSet {
public:
    RecordSet() = default;
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Opens on a statement; the set stands on its first row (or at BOF and EOF when empty).
    bool open(const QSqlDatabase& db, const QString& statement);
    void close();   // writes back a pending change first
    bool isOpen() const { return open_; }

    int recordCount() const { return static_cast<int>(rowids_.size()); }
    bool bof() const { return index_ < 0 || rowids_.empty(); }
    bool eof() const { return index_ >= recordCount() || rowids_.empty(); }
    bool hasCurrent() const { return !bof() && !eof(); }
    int absolutePosition() const { return hasCurrent() ? index_ + 1 : 0; }   // 1-based

    void moveFirst();
    void moveLast();
    void moveNext();       // at the last row: to EOF; at EOF: stays
    void movePrevious();   // at the first row: to BOF; at BOF: stays
    void move(int offset); // relative; clamps to BOF or EOF
    void moveTo(int position);   // 1-based; outside the set: BOF or EOF

    QVariant field(const QString& name) const;   // names match without regard to case
    QVariant field(int index) const;             // 0-based position in the statement's field list
    bool isNull(const QString& name) const { return field(name).isNull(); }
    void setField(const QString& name, const QVariant& value);
    void setField(int index, const QVariant& value);
    int fieldCount() const { return static_cast<int>(names_.size()); }
    QStringList fieldNames() const;
    qint64 currentRowid() const;
    // True when the current row could not be read: its fields are unknown (Null) and it is never
    // written back, so that a value computed from them cannot replace what the table holds.
    bool currentReadFailed() const { return readFailed_; }

    // One field of every row, by 1-based position (index 0 unused), read in one statement: the
    // same values a walk from the first row to the last would read, without loading whole rows.
    std::vector<QVariant> columnValues(const QString& name);

    // Writes the assigned fields of the current row back, in one statement. True when there was
    // nothing to write or the write succeeded; lastError() tells why it failed.
    bool update();
    bool hasPendingChanges() const { return !dirty_.empty(); }
    QString lastError() const { return lastError_; }
    QString statement() const { return statement_; }
    QString table() const { return table_; }

private:
    void settle();          // write back pending changes before leaving the row
    void loadCurrent();
    int resolve(const QString& name) const;

    QSqlDatabase db_;
    QString statement_;
    QString table_;         // quoted as written in the statement
    QString fieldList_;     // the fields after "select"
    QString rest_;          // the statement after the table name (conditions and order)
    std::vector<qint64> rowids_;
    int index_ = -1;
    bool open_ = false;
    QStringList names_;             // the statement's fields, in order
    std::vector<QVariant> values_;  // the current row's values (Null when there is none)
    std::vector<int> dirty_;
    std::unique_ptr<QSqlQuery> rowQuery_;   // prepared once per open
    QString lastError_;
    bool readFailed_ = false;
};
