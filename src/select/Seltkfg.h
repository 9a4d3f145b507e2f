// Screen Seltkfg 「（程序名）--请您选择学习题库！」: the bank chooser; the chapter bank (基础训练) or the past papers (历年试卷). See docs/screens.md.
#pragma once
#include "platform/Forms.h"

#include <QString>
#include <vector>

class ClickableLabel;
class QLabel;
class QListWidget;
struct UserBank;

// One bank the chooser offers: its caption and where a click on it leads.
struct BankChoice {
    const char* labelName;   // the caption's control
    QString caption;
    bool shown;              // the banks not shown have no tables in the shipped database
    QString table;           // CurrentBankTable
    QString key;             // CurrentBankKey
    QString subject;         // SubjectName
    bool papers;             // a bank of past papers opens the paper selector
};

// Every bank of the chooser, the two shown ("基础训练", "历年试卷") first.
const std::vector<BankChoice>& bankChoices();

// Makes the bank the current one: CurrentBankTable, CurrentBankKey, SubjectName and SetTitle.
void chooseBank(const BankChoice& bank);
// The chooser's entry for a bank made from a teacher's table.
BankChoice userBankChoice(const UserBank& bank);

// The bank chooser: each bank a clickable caption that opens the chapter selector on it, or the
// paper selector for the bank of past papers. Its back image returns to the main board.
class Seltkfg : public Form {
    Q_OBJECT
public:
    Seltkfg();

    // A click on the caption of bankChoices()[index].
    void onBankClicked(int index);
    void onBackClicked();
    // "导入题库…": the import dialog over the chooser, for appending a question table to one of its
    // banks or making a new bank of it.
    void onImportClicked();
    // The banks made from teachers' tables, listed below the shipped ones (caption and list hidden
    // while there are none); a click on one opens its selector as a click on a caption does.
    void reloadUserBanks();
    void onUserBankClicked(int row);

signals:
    // The back image: to the main board (the screen is unloading).
    void mainBoardRequested();
    // A bank was chosen and made the current one: its selector comes next (the paper selector for a
    // bank of papers); the chooser stays when the selector cannot read the bank.
    void bankChosen(bool papers);

public:
    QLabel* Label3 = nullptr;               // heading
    ClickableLabel* Label1 = nullptr;       // 基础训练
    ClickableLabel* Label2 = nullptr;       // 历年试卷
    ClickableLabel* Label4 = nullptr;       // further banks, never shown
    ClickableLabel* Label5 = nullptr;
    ClickableLabel* Label6 = nullptr;
    ClickableLabel* Label7 = nullptr;
    ClickableLabel* Label8 = nullptr;       // 导入题库…
    QLabel* UserBankCaption = nullptr;      // 自建题库
    QListWidget* UserBankList = nullptr;
    ClickableLabel* Image1 = nullptr;       // back

protected:
    // Closing the window by its frame goes back as the back image does.
    bool mayCloseByFrame() override;

private:
    void buildControls();
};
