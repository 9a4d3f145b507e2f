#include "app/Mainbd.h"

#include "core/RunState.h"
#include "app/SettingsLoader.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "select/Seltkfg.h"

#include <QPalette>
#include <QPushButton>

Mainbd::Mainbd()
{
    setObjectName(QStringLiteral("Mainbd"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(10125, 7740);
    buildControls();

    QString error;
    if (!loadSettingsIntoRunState(&error)) {
        loadFailed_ = true;
        showOk(error, QStringLiteral("经济法基础"), MessageIcon::Stop);
        platform().quit(1);
        return;
    }
    RunState& state = runState();
    setWindowTitle(state.AppTitle + QStringLiteral("—欢迎您！"));
    state.MachineName = ReadComputerName();
    Label1->setText(state.ProgramName);
    Label2->setText(state.PublisherName);
    Label5->setText(state.ContactText);
}

void Mainbd::buildControls()
{
    QPalette palette;
    palette.setBrush(QPalette::Window, boardBackground(size(), fromColourValue(0xC0FFC0)));
    setPalette(palette);
    setAutoFillBackground(true);

    auto label = [this](const char* name, double l, double t, double w, double h, const QFont& font, const QColor& colour,
                        bool hand) {
        auto* created = new ClickableLabel(this, hand);
        created->setObjectName(QLatin1String(name));
        created->setFont(font);
        setTextColour(created, colour);
        created->setAlignment(Qt::AlignCenter);
        design().place(created, l, t, w, h);
        return created;
    };
    Label1 = label("Label1", 735, 960, 8655, 495, designFont(QStringLiteral("楷体"), 26.25, true), Qt::black, false);
    Label2 = label("Label2", 2640, 6240, 3255, 375, designFont(QStringLiteral("宋体"), 15.75, true), fromColourValue(0x0000FF), true);
    Label5 = label("Label5", 120, 7080, 7695, 255, designFont(QStringLiteral("宋体"), 10.5), fromColourValue(0xFF0000), true);
    const QFont promoFont = designFont(QStringLiteral("黑体"), 15);
    Label4 = label("Label4", 3720, 3120, 2415, 375, promoFont, fromColourValue(0xFF00FF), true);
    Label6 = label("Label6", 3720, 3720, 2415, 375, promoFont, fromColourValue(0xFF00FF), true);
    Label7 = label("Label7", 3720, 4320, 2415, 375, promoFont, fromColourValue(0xFF00FF), true);
    Label8 = label("Label8", 3720, 4920, 2415, 375, promoFont, fromColourValue(0xFF00FF), true);
    for (ClickableLabel* hidden : {Label4, Label6, Label7, Label8})
        hidden->hide();

    connect(Label2, &ClickableLabel::clicked, this, [this] { openLink(runState().ShopLink); });
    connect(Label8, &ClickableLabel::clicked, this, [this] { openLink(runState().ShopLink); });
    connect(Label5, &ClickableLabel::clicked, this, [this] { openLink(runState().ContactLink); });
    connect(Label6, &ClickableLabel::clicked, this, [this] { openLink(runState().ContactLink); });
    connect(Label7, &ClickableLabel::clicked, this, [this] { openLink(runState().SpaceLink); });

    auto button = [this](const char* name, const QString& caption, double top) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("宋体"), 12));
        setButtonColour(created, fromColourValue(0xC0C0FF));
        design().place(created, 8400, top, 1455, 735);
        return created;
    };
    Command4 = button("Command4", QStringLiteral("选择题库"), 3420);
    Command3 = button("Command3", QStringLiteral("查看成绩"), 4320);
    Command1 = button("Command1", QStringLiteral("下一步"), 5220);
    Command2 = button("Command2", QStringLiteral("退出"), 6120);
    connect(Command4, &QPushButton::clicked, this, &Mainbd::onChooseBankClicked);
    connect(Command3, &QPushButton::clicked, this, &Mainbd::onScoresClicked);
    connect(Command1, &QPushButton::clicked, this, &Mainbd::onNextClicked);
    connect(Command2, &QPushButton::clicked, this, &Mainbd::onExitClicked);
}

void Mainbd::onNextClicked()
{
    // The default bank is the chooser's first: "13cpajjf", "cpajjf", "经济法基础".
    chooseBank(bankChoices().front());
    emit chapterSelectorRequested();
}

void Mainbd::onChooseBankClicked()
{
    emit bankChooserRequested();
    unload();
}

void Mainbd::onScoresClicked()
{
    emit scoresRequested();
}

void Mainbd::onExitClicked() { platform().quit(0); }

bool Mainbd::mayCloseByFrame()
{
    platform().quit(0);
    return true;
}

void Mainbd::openLink(const QString& address)
{
    // Only http and https addresses reach the desktop; the result is not checked.
    if (isWebAddress(address))
        platform().openWebAddress(address);
}
