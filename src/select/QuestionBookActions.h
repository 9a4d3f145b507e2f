#pragma once
#include "core/QuestionBook.h"

#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class Selfzcs;

// "导出错题本" and "打印" of the chapter selector: the questions the selector's current choice would
// practise, as a PDF written to a file chosen with a save dialog, or sent to a printer through the
// print dialog. A progress dialog shows how far the book is and can stop it; a stopped or failed
// export leaves no file behind and an existing file of that name untouched.
class QuestionBookActions : public QObject {
    Q_OBJECT
public:
    explicit QuestionBookActions(Selfzcs& selector);

    QPushButton* exportButton = nullptr;   // 导出错题本
    QPushButton* printButton = nullptr;    // 打印

    // Asks where to save the PDF (the save dialog; tests put their own answer here). Empty: the
    // learner cancelled.
    std::function<QString(const QString& suggested)> choosePdfPath;

    // The book of the selector's current choice; false (the learner told why) when it has no questions.
    bool bookOfSelection(BookHeading* heading, SetSelection* selection) const;

    // Writes the book to the file; true when the file was written (the learner is told either way).
    bool exportTo(const QString& path);
    void onExportClicked();
    void onPrintClicked();

private:
    Selfzcs& selector_;
};
