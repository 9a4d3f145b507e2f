// Screen Mainbd 「（程序名）—欢迎您！」: the main board; leads to the bank chooser, the chapter selector, the score history and the exit. See docs/screens.md.
#pragma once
#include "platform/Forms.h"

class ClickableLabel;
class QPushButton;

// The main board: loads the settings row into the run state each time it loads, shows the program's
// and the publisher's names, and leads to the bank chooser, the chapter selector, the score history
// or the exit.
class Mainbd : public Form {
    Q_OBJECT
public:
    Mainbd();

    bool loadFailed() const { return loadFailed_; }

    ClickableLabel* Label1 = nullptr;   // program name
    ClickableLabel* Label2 = nullptr;   // publisher, link to the shop page
    ClickableLabel* Label5 = nullptr;   // contact line, link to the contact page
    ClickableLabel* Label4 = nullptr;   // further promotional links, never shown
    ClickableLabel* Label6 = nullptr;
    ClickableLabel* Label7 = nullptr;
    ClickableLabel* Label8 = nullptr;
    QPushButton* Command4 = nullptr;    // 选择题库
    QPushButton* Command3 = nullptr;    // 查看成绩
    QPushButton* Command1 = nullptr;    // 下一步
    QPushButton* Command2 = nullptr;    // 退出

    void onNextClicked();
    void onChooseBankClicked();
    void onScoresClicked();
    void onExitClicked();
    void openLink(const QString& address);

signals:
    // "下一步": the first bank of the chooser is the current one; its chapter selector comes next and
    // the main board unloads, unless the selector cannot read the bank.
    void chapterSelectorRequested();
    // "选择题库": the bank chooser comes next (the main board is unloading).
    void bankChooserRequested();
    // "查看成绩": the score history, in front of the main board.
    void scoresRequested();

protected:
    // Closing the main board by its frame ends the program, as "退出" does.
    bool mayCloseByFrame() override;

private:
    void buildControls();
    bool loadFailed_ = false;
};
