#pragma once
#include "bankdata/BankSource.h"
#include "store/SettingsRow.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

// A question with the given id, type, chapter and answer digits; texts are generated from the id.
SourceQuestion makeQuestion(int id, int type, int chapter, const QString& answer);
// The question with a learner's history: judged selnum times, rightnum of them right, and the mark.
SourceQuestion withHistory(SourceQuestion q, int selnum, int rightnum, bool marked = false);

// A chapter bank "13cpajjf" (key "cpajjf", subject "经济法基础") with three chapters; each chapter
// holds four single-choice, two multiple-choice, two true/false, one case and one composite
// question (ids chapter*100 + 1 ... + 10).
SourceBank standardChapterBank();
// The past-paper bank "12zjztsjjjf" (key "ztsjjjf") with two papers of every counted type.
SourceBank standardPaperBank();
AppSettings standardSettings();

// A fresh program folder for one test: data/test.dat and data/score.dat are built from the banks
// and settings by the same code as the bank tool, and the program is pointed at the folder until
// the object goes away.
class TestFolder {
public:
    explicit TestFolder(const std::vector<SourceBank>& banks = {standardChapterBank(), standardPaperBank()},
                        const AppSettings& settings = standardSettings());
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString path() const { return dir_.path(); }

    // Side connections for looking at the files, separate from the program's own.
    QSqlDatabase& questions();
    QSqlDatabase& scores();
    QVariant questionValue(const QString& statement);
    QVariant scoreValue(const QString& statement);
    bool executeOnQuestions(const QString& statement);

private:
    QTemporaryDir dir_;
    QString error_;
    QSqlDatabase questions_;
    QSqlDatabase scores_;
};

// Puts the program back to its start between tests: unloads every screen, deletes them, clears
// the run state, installs a new fake platform.
class FakePlatform;
FakePlatform& resetProgram();
