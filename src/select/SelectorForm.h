#pragma once
#include "core/RunState.h"
#include "core/SelectionCounts.h"
#include "platform/Forms.h"

#include <QString>
#include <array>
#include <vector>

class ClickableLabel;
class QCheckBox;
class QPushButton;
class QFrame;
class QLabel;
class QRadioButton;
class QScrollArea;
class QWidget;

// Where a selector puts what differs between the chapter and the paper selector (twips).
struct SelectorDesign {
    double clientWidth = 0;
    double clientHeight = 0;
    double boxLeft = 0;                 // the five type boxes
    std::array<double, 5> boxTops{};
    double imageLeft = 0;               // the back image
    double imageTop = 0;
};

// A selector of the current bank: a list of chapters (or papers) headed by "全部试题", nine history
// filters and five type boxes, each box showing how many questions of its type the choice yields,
// and the sum of the ticked boxes in Label1. The chapter and the paper selector differ in their
// list's condition, their buttons and their geometry; those are the pieces a selector supplies.
class SelectorForm : public Form {
    Q_OBJECT
public:
    ~SelectorForm() override;

    // True when the load could not read the bank (the learner has been told); the screen is then
    // unloaded by whoever asked for it.
    bool loadFailed() const { return loadFailed_; }

    // The chapter (or paper) option k, 0 for the whole bank; also a click on its caption.
    virtual void onChapterClicked(int k);
    // History filter i (0 to 8); also a click on its caption.
    void onFilterClicked(int i);
    // A type box (slot 0 to 4 for the types 1, 2, 3, 5, 6) was ticked or cleared.
    void onTypeBoxClicked(int slot);
    virtual void onBackClicked() = 0;

    // The kept title followed by the caption of the chapter last clicked.
    QString chapterTitle() const { return chapterTitle_; }
    const BankTotals& totals() const { return totals_; }
    // The per-type counts the boxes show.
    const std::array<int, 5>& boxCounts() const { return counts_; }
    // Which types are ticked (a hidden box stays ticked).
    std::array<bool, 5> tickedTypes() const;

    int SelectedCount = 0;

signals:
    // The run state holds the practice chosen; the navigator builds it, shows its board and
    // unloads the selector, or tells the learner why nothing opened and leaves the selector up.
    void practiceRequested(const SetSelection& start);

public:

    QLabel* Label1 = nullptr;                    // the count of the choice
    QScrollArea* ChapterList = nullptr;          // holds Option2 and Label5
    std::vector<QRadioButton*> Option2;          // chapter options, 0 = the whole bank
    std::vector<ClickableLabel*> Label5;         // their captions
    QFrame* Frame1 = nullptr;                    // holds Option1
    std::array<QRadioButton*, 9> Option1{};      // history filters
    std::array<ClickableLabel*, 9> Label6{};     // their captions
    QCheckBox* Check1 = nullptr;                 // 单项选择
    QCheckBox* Check2 = nullptr;                 // 多项选择
    QCheckBox* Check3 = nullptr;                 // 判断选择
    QCheckBox* Check4 = nullptr;                 // 案例分析
    QCheckBox* Check5 = nullptr;                 // 综合题
    ClickableLabel* Image1 = nullptr;            // back

protected:
    explicit SelectorForm(const SelectorDesign& layout);

    // The condition fragment of list entry k > 0 (" and zh= k" or " and th= k").
    virtual QString chapterConditionFor(int k) const = 0;
    // The statement counting the questions of list entry k > 0.
    virtual QString chapterTotalStatement(int k) const = 0;
    // The caption of Label6(0) for the total of the entry clicked.
    virtual QString chapterTotalCaption(int total) const = 0;
    // Counts the five types under the run state's ChapterCondition and HistoryFilter and publishes
    // them where the selector's activities read them (BankTypeCounts by default).
    virtual bool countTypes(std::array<int, 5>* counts, QString* error);

    // Closing the window by its frame goes back as the back image does, so the learner is never
    // left without a screen.
    bool mayCloseByFrame() override;

    // The load shared by the selectors; false after telling the learner what failed.
    bool loadSelector();
    void reportDatabaseError(const QString& error);
    // A green start button of the selectors, 2055 × 735 twips at (left, top).
    QPushButton* addStartButton(const char* name, const QString& caption, double left, double top);
    std::array<QCheckBox*, 5> typeBoxes() const { return {Check1, Check2, Check3, Check4, Check5}; }

private:
    void buildControls(const SelectorDesign& layout);
    void addListRow(int k, const QString& caption);
    bool chooseChapter(int k);
    bool refreshTypeCounts();
    void showSelectedCount();

    BankTotals totals_;
    QString baseTitle_;
    QString chapterTitle_;
    std::array<int, 5> counts_{};
    QWidget* listContent_ = nullptr;
    bool loadFailed_ = false;
};
