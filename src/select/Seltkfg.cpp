#include "select/Seltkfg.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/UserBanks.h"
#include "select/BankImportDialog.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/ColourValue.h"
#include "store/LocalSettings.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>

namespace {
struct CaptionPlace {
    double left;
    double top;
    quint32 colour;   // &H00BBGGRR&
};
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kRed = 0x0000FF;
// The places of the captions, in the order of bankChoices().
constexpr CaptionPlace kCaptionPlaces[] = {
    {2243, 1800, kBlue}, {5003, 1800, kRed}, {2243, 2680, kBlue}, {5003, 3600, kRed}, {2243, 3600, kRed}, {5003, 2680, kRed},
};
}

const std::vector<BankChoice>& bankChoices()
{
    static const std::vector<BankChoice> banks{
        {"Label1", QStringLiteral("基础训练"), true, QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"),
         QStringLiteral("经济法基础"), false},
        {"Label2", QStringLiteral("历年试卷"), true, QStringLiteral("12zjztsjjjf"), QStringLiteral("ztsjjjf"),
         QStringLiteral("经济法试卷"), true},
        {"Label4", QStringLiteral("基础训练"), false, QStringLiteral("13cjjjfzc"), QStringLiteral("13jjfkz"),
         QStringLiteral("经济法基础"), false},
        {"Label5", QStringLiteral("专项训练"), false, QStringLiteral("13cjjjfdg"), QStringLiteral("13jjfdg"),
         QStringLiteral("经济法专项"), false},
        {"Label6", QStringLiteral("强化训练"), false, QStringLiteral("13zhcjjjffz"), QStringLiteral("13jjffz"),
         QStringLiteral("经济法强化"), false},
        {"Label7", QStringLiteral("提高训练"), false, QStringLiteral("13cjjjftg"), QStringLiteral("13jjffz"),
         QStringLiteral("经济法提高"), false},
    };
    return banks;
}

void chooseBank(const BankChoice& bank)
{
    RunState& state = runState();
    state.CurrentBankKey = bank.key;
    state.SubjectName = bank.subject;
    state.CurrentBankTable = bank.table;
    state.SetTitle = state.SubjectName;
}

BankChoice userBankChoice(const UserBank& bank)
{
    return {"", bank.caption, true, bank.table, bank.key, bank.subject, bank.papers};
}

Seltkfg::Seltkfg()
{
    setObjectName(QStringLiteral("Seltkfg"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(9540, 6990);
    buildControls();

    RunState& state = runState();
    setWindowTitle(state.AppTitle + QStringLiteral("--请您选择学习题库！"));
    Label3->setText(QStringLiteral("2013会计职称考试") + QStringLiteral("经济法") + QStringLiteral("学习题库"));
    state.QuestionKey = buildQuestionKey();
    state.ExplanationKey = state.QuestionKey;
    reloadUserBanks();
}

void Seltkfg::buildControls()
{
    QPalette palette;
    palette.setBrush(QPalette::Window, boardBackground(size(), fromColourValue(0xE0FFFF)));
    setPalette(palette);
    setAutoFillBackground(true);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(designFont(QStringLiteral("宋体"), 21.75, true));
    Label3->setAlignment(Qt::AlignCenter);
    setTextColour(Label3, fromColourValue(kBlue));
    design().place(Label3, 360, 720, 8775, 495);

    ClickableLabel** captions[] = {&Label1, &Label2, &Label4, &Label5, &Label6, &Label7};
    const std::vector<BankChoice>& banks = bankChoices();
    for (size_t index = 0; index < banks.size(); ++index) {
        const BankChoice& bank = banks[index];
        const CaptionPlace& place = kCaptionPlaces[index];
        auto* caption = new ClickableLabel(bank.caption, this, true);
        caption->setObjectName(QLatin1String(bank.labelName));
        caption->setFont(designFont(QStringLiteral("宋体"), 15, true));
        caption->setAlignment(Qt::AlignCenter);
        setTextColour(caption, fromColourValue(place.colour));
        design().place(caption, place.left, place.top, 2295, 375);
        caption->setVisible(bank.shown);
        connect(caption, &ClickableLabel::clicked, this, [this, index] { onBankClicked(static_cast<int>(index)); });
        *captions[index] = caption;
    }

    Label8 = new ClickableLabel(QStringLiteral("导入题库…"), this, true);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(designFont(QStringLiteral("宋体"), 12, false));
    Label8->setToolTip(QStringLiteral("把 Excel 或 CSV 表格里的题目加进题库"));
    setTextColour(Label8, fromColourValue(kBlue));
    design().place(Label8, 360, 6300, 2295, 375);
    connect(Label8, &ClickableLabel::clicked, this, &Seltkfg::onImportClicked);

    UserBankCaption = new QLabel(QStringLiteral("自建题库（点击进入）："), this);
    UserBankCaption->setObjectName(QStringLiteral("UserBankCaption"));
    UserBankCaption->setFont(designFont(QStringLiteral("宋体"), 12, true));
    setTextColour(UserBankCaption, fromColourValue(kBlue));
    design().place(UserBankCaption, 2243, 4320, 5055, 330);
    UserBankList = new QListWidget(this);
    UserBankList->setObjectName(QStringLiteral("UserBankList"));
    UserBankList->setFont(designFont(QStringLiteral("宋体"), 12));
    design().place(UserBankList, 2243, 4680, 5055, 1440);
    connect(UserBankList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { onUserBankClicked(UserBankList->row(item)); });

    Image1 = new ClickableLabel(this, true);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("返回"));
    design().place(Image1, 8880, 6240, 480, 480);
    Image1->setPixmap(backArrowPicture(Image1->size()));
    connect(Image1, &ClickableLabel::clicked, this, &Seltkfg::onBackClicked);
}

void Seltkfg::onBankClicked(int index)
{
    const std::vector<BankChoice>& banks = bankChoices();
    if (index < 0 || index >= static_cast<int>(banks.size()))
        return;
    const BankChoice& bank = banks[static_cast<size_t>(index)];
    chooseBank(bank);
    emit bankChosen(bank.papers);
}

void Seltkfg::reloadUserBanks()
{
    RunState& state = runState();
    std::vector<UserBank> banks;
    if (state.QuestionDb.isOpen() || OpenQuestionDb())
        banks = readUserBanks(state.QuestionDb);
    UserBankList->clear();
    for (const UserBank& bank : banks)
        UserBankList->addItem(QStringLiteral("%1（%2）").arg(bank.caption, bank.subject));
    UserBankCaption->setVisible(!banks.empty());
    UserBankList->setVisible(!banks.empty());
}

void Seltkfg::onUserBankClicked(int row)
{
    const std::vector<UserBank> banks = readUserBanks(runState().QuestionDb);
    if (row < 0 || row >= static_cast<int>(banks.size()))
        return;
    const BankChoice choice = userBankChoice(banks[static_cast<size_t>(row)]);
    chooseBank(choice);
    emit bankChosen(choice.papers);
}

void Seltkfg::onBackClicked()
{
    emit mainBoardRequested();
    unload();
}

void Seltkfg::onImportClicked()
{
    auto* dialog = new BankImportDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &BankImportDialog::bankAdded, this, &Seltkfg::reloadUserBanks);
    dialog->open();
}

bool Seltkfg::mayCloseByFrame()
{
    onBackClicked();
    return false;
}
