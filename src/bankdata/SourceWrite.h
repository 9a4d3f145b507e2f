#pragma once
#include "bankdata/BankSource.h"

#include <QString>
#include <QStringList>

// Writing a bank in its readable form: bank.txt and one question file per chapter or paper
// (ch01.txt, ch02.txt … or paper01.txt …), each question a block as formatQuestionBlock writes it.
//
// The folder may be new, an empty folder, or a bank folder (one with a bank.txt). A bank folder
// keeps its bank.txt as it stands (the caller took the header from it); its question files (every
// *.txt but bank.txt) are replaced only when replaceQuestions is true. Any other folder is refused.
//
// Everything is written to a temporary folder beside the target first and read back with the same
// parser and checks as the build; only a bank that reads back unchanged and passes is moved into
// place. Pictures are not written (questions keep no picture line).

// Returns the problems (empty on success); *notes tells what was written or replaced.
QStringList writeBankSource(const SourceBank& bank, const QString& folder, bool replaceQuestions, QStringList* notes);

// The question files (every *.txt but bank.txt) of a folder, in name order.
QStringList questionFiles(const QString& folder);
