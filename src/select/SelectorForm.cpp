#include "select/SelectorForm.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "platform/BoxLook.h"
#include "core/TypeSelection.h"
#include "store/Database.h"
#include "store/Statements.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The list of chapters grows downwards from the first row and scrolls once it reaches the buttons.
constexpr double kListLeft = 360;
constexpr double kListTop = 720;
constexpr double kListWidth = 5040;
constexpr double kListHeight = 5400;
constexpr double kRowHeight = 255;
constexpr double kRowGap = 70;

constexpr double kFilterTops[9] = {840, 1182, 1524, 1866, 2208, 2550, 2892, 3240, 3600};
constexpr double kFilterButtonTops[9] = {0, 336, 672, 1008, 1344, 1680, 2040, 2400, 2760};

const QString kFilterCaptions[9] = {
    QStringLiteral("所选章节总题数"), QStringLiteral("原来已做过题目"), QStringLiteral("从来没做过题目"),
    QStringLiteral("从来没做错题目"), QStringLiteral("一次及以上做错"), QStringLiteral("二次及以上做错"),
    QStringLiteral("三次及以上做错"), QStringLiteral("目前还没有掌握"), QStringLiteral("选择已标记试题"),
};
const QString kWholeBank = QStringLiteral("全部试题");
}

SelectorForm::SelectorForm(const SelectorDesign& layout)
{
    setWindowTitle(QStringLiteral("智能选题——挑选试题"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(layout.clientWidth, layout.clientHeight);
    setFont(designFont(QStringLiteral("宋体"), 12));
    buildControls(layout);
}

SelectorForm::~SelectorForm() = default;

void SelectorForm::buildControls(const SelectorDesign& layout)
{
    QPalette palette;
    palette.setBrush(QPalette::Window, boardBackground(size(), Qt::white));
    setPalette(palette);
    setAutoFillBackground(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("黑体"), 14.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    setTextColour(Label1, fromColourValue(0x0000FF));
    design().place(Label1, 2280, 240, 4815, 375);

    ChapterList = new QScrollArea(this);
    ChapterList->setObjectName(QStringLiteral("ChapterList"));
    ChapterList->setFrameShape(QFrame::NoFrame);
    ChapterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChapterList->setAutoFillBackground(false);
    ChapterList->viewport()->setAutoFillBackground(false);
    listContent_ = new QWidget;
    listContent_->setAutoFillBackground(false);
    ChapterList->setWidget(listContent_);
    design().place(ChapterList, kListLeft, kListTop, kListWidth, kListHeight);
    addListRow(0, kWholeBank);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    setBackground(Frame1, fromColourValue(0x62E3AC));
    design().place(Frame1, 5520, 840, 255, 3015);
    for (int i = 0; i < 9; ++i) {
        auto* option = new QRadioButton(Frame1);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        setBoxBackground(option, fromColourValue(0x8080FF));
        design().place(option, 0, kFilterButtonTops[i], 255, 265);
        Option1[i] = option;
        auto* caption = new ClickableLabel(kFilterCaptions[i], this);
        caption->setObjectName(QStringLiteral("Label6_%1").arg(i));
        design().place(caption, 5880, kFilterTops[i], i == 0 ? 3255 : 2295, 255);
        Label6[i] = caption;
        connect(option, &QRadioButton::clicked, this, [this, i] { onFilterClicked(i); });
        connect(caption, &ClickableLabel::clicked, this, [this, i] {
            Option1[i]->setChecked(true);
            onFilterClicked(i);
        });
    }
    Option1[0]->setChecked(true);

    const char* boxNames[5] = {"Check1", "Check2", "Check3", "Check4", "Check5"};
    QCheckBox** boxes[5] = {&Check1, &Check2, &Check3, &Check4, &Check5};
    for (int slot = 0; slot < 5; ++slot) {
        auto* box = new QCheckBox(typeBoxName(slot), this);
        box->setObjectName(QLatin1String(boxNames[slot]));
        box->setChecked(true);
        setBoxBackground(box, fromColourValue(0x37F05C));
        design().place(box, layout.boxLeft, layout.boxTops[static_cast<size_t>(slot)], 2535, 375);
        connect(box, &QCheckBox::clicked, this, [this, slot] { onTypeBoxClicked(slot); });
        *boxes[slot] = box;
    }

    Image1 = new ClickableLabel(this, true);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("返回"));
    design().place(Image1, layout.imageLeft, layout.imageTop, 480, 480);
    Image1->setPixmap(backArrowPicture(Image1->size()));
    connect(Image1, &ClickableLabel::clicked, this, [this] { onBackClicked(); });
}

void SelectorForm::addListRow(int k, const QString& caption)
{
    auto* option = new QRadioButton(listContent_);
    option->setObjectName(QStringLiteral("Option2_%1").arg(k));
    option->setFont(designFont(QStringLiteral("宋体"), 14.25));
    auto* label = new ClickableLabel(caption, listContent_);
    label->setObjectName(QStringLiteral("Label5_%1").arg(k));
    label->setTextFormat(Qt::PlainText);
    // Each row stands below its predecessor by the row's height and 70 twips.
    const double top = k * (kRowHeight + kRowGap);
    design().place(option, 0, top, 255, kRowHeight);
    design().place(label, kListLeft, top, 4335, kRowHeight);
    option->show();
    label->show();
    Option2.push_back(option);
    Label5.push_back(label);
    listContent_->resize(DesignLayout::px(kListWidth) - ChapterList->verticalScrollBar()->sizeHint().width(),
                         label->geometry().bottom() + 2);
    connect(option, &QRadioButton::clicked, this, [this, k] { onChapterClicked(k); });
    connect(label, &ClickableLabel::clicked, this, [this, k] {
        Option2[static_cast<size_t>(k)]->setChecked(true);
        onChapterClicked(k);
    });
}

bool SelectorForm::loadSelector()
{
    RunState& state = runState();
    baseTitle_ = state.SetTitle;
    state.FirstRightCount = 0;
    state.FirstAnswerCount = 0;
    state.ChapterCondition.clear();
    state.HistoryFilter.clear();

    QString error;
    QStringList captions;
    if (!OpenQuestionDb(&error) || !countBankTotals(state.QuestionDb, state.CurrentBankTable, &totals_, &error)
        || !refreshTypeCounts() || !readChapterCaptions(state.QuestionDb, state.CurrentBankKey, &captions, &error)) {
        if (!error.isEmpty())
            reportDatabaseError(error);
        loadFailed_ = true;
        return false;
    }

    // The boxes of types the bank does not hold stay hidden (and ticked) while the screen is open.
    if (counts_[3] == 0) {
        Check4->hide();
        design().setTop(Check5, design().designRect(Check4).top());
    }
    if (counts_[4] == 0)
        Check5->hide();

    setWindowTitle(QStringLiteral("智能筛选试题--") + state.SubjectName + QStringLiteral(" 共") + QString::number(totals_.total)
                   + QStringLiteral("题 已做过") + QString::number(totals_.done) + QStringLiteral("题 已掌握")
                   + QString::number(totals_.mastered) + QStringLiteral("题 ") + state.AppTitle);

    for (int k = 1; k <= captions.size(); ++k)
        addListRow(k, captions.at(k - 1));

    // The whole bank is chosen while its caption still reads "全部试题", which becomes ChapterText.
    Option2[0]->setChecked(true);
    if (!chooseChapter(0)) {
        loadFailed_ = true;
        return false;
    }
    Option1[0]->setChecked(true);
    Label5[0]->setText(kWholeBank + QStringLiteral("（") + QString::number(totals_.total) + QStringLiteral("）"));
    Label1->setText(selectedCountText(totals_.total));
    return true;
}

bool SelectorForm::mayCloseByFrame()
{
    onBackClicked();
    return false;
}

void SelectorForm::reportDatabaseError(const QString& error)
{
    showOk(QStringLiteral("题库读取出错：") + error, runState().AppTitle, MessageIcon::Stop);
}

bool SelectorForm::countTypes(std::array<int, 5>* counts, QString* error)
{
    if (!CountBankTypes(error))
        return false;
    *counts = runState().BankTypeCounts;
    return true;
}

bool SelectorForm::refreshTypeCounts()
{
    QString error;
    if (!countTypes(&counts_, &error)) {
        reportDatabaseError(error);
        return false;
    }
    const std::array<QCheckBox*, 5> boxes = typeBoxes();
    for (size_t slot = 0; slot < boxes.size(); ++slot)
        boxes[slot]->setText(typeBoxCaption(static_cast<int>(slot), counts_[slot]));
    return true;
}

std::array<bool, 5> SelectorForm::tickedTypes() const
{
    std::array<bool, 5> ticked{};
    const std::array<QCheckBox*, 5> boxes = typeBoxes();
    for (size_t slot = 0; slot < boxes.size(); ++slot)
        ticked[slot] = boxes[slot]->isChecked();
    return ticked;
}

void SelectorForm::showSelectedCount() { Label1->setText(selectedCountText(SelectedCount)); }

void SelectorForm::onChapterClicked(int k) { chooseChapter(k); }

bool SelectorForm::chooseChapter(int k)
{
    if (k < 0 || k >= static_cast<int>(Label5.size()))
        return false;
    RunState& state = runState();
    int total = totals_.total;
    if (k > 0) {
        state.ChapterCondition = chapterConditionFor(k);
        QString error;
        bool read = false;
        total = queryCount(state.QuestionDb, chapterTotalStatement(k), &error, &read);
        if (!read) {
            reportDatabaseError(error);
            return false;
        }
    } else {
        state.ChapterCondition.clear();
    }
    Label6[0]->setText(chapterTotalCaption(total));
    const QString caption = Label5[static_cast<size_t>(k)]->text();
    chapterTitle_ = baseTitle_ + caption;
    state.ChapterText = caption;
    if (!refreshTypeCounts())
        return false;
    SelectedCount = sumOfTicked(counts_, tickedTypes());
    showSelectedCount();
    return true;
}

void SelectorForm::onFilterClicked(int i)
{
    if (i < 0 || i >= sql::kHistoryFilterCount)
        return;
    runState().HistoryFilter = sql::historyFilter(i);
    if (!refreshTypeCounts())
        return;
    SelectedCount = sumOfTicked(counts_, tickedTypes());
    showSelectedCount();
}

void SelectorForm::onTypeBoxClicked(int slot)
{
    if (slot < 0 || slot > 4)
        return;
    const int count = counts_[static_cast<size_t>(slot)];
    SelectedCount += typeBoxes()[static_cast<size_t>(slot)]->isChecked() ? count : -count;
    showSelectedCount();
}

QPushButton* SelectorForm::addStartButton(const char* name, const QString& caption, double left, double top)
{
    auto* created = new QPushButton(caption, this);
    created->setObjectName(QLatin1String(name));
    setButtonColour(created, fromColourValue(0x80FF80));
    design().place(created, left, top, 2055, 735);
    return created;
}
