#include "settings/FmKsst.h"

#include "core/RunState.h"
#include "platform/GapLabel.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"
#include "settings/NumberKeyFilter.h"
#include "platform/NumberBoxValidator.h"
#include "core/NumberText.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr std::array<double, 5> kLineTops{360, 750, 1140, 1530, 1920};
constexpr std::array<double, 5> kBoxTops{360, 720, 1080, 1440, 1920};
constexpr std::array<const char*, 5> kCountBoxNames{"Text3", "Text4", "Text5", "Text6", "Text11"};
constexpr std::array<const char*, 5> kMarkBoxNames{"Text7", "Text8", "Text9", "Text10", "Text12"};
constexpr std::array<float, 3> kDeductions{0, 1, 0.5f};
constexpr int kTrueFalseSlot = 2;
constexpr int kCaseSlot = 3;
constexpr int kCompositeSlot = 4;

QFont boxFont() { return designFont(QStringLiteral("宋体"), 12); }

// A stored value longer than what may be typed ("12.5", "0.25") is shown whole: the box's font
// shrinks until the text fits the box, and is the design font again for a shorter text.
void fitTextToBox(QLineEdit* box)
{
    QFont font = boxFont();
    const int room = box->contentsRect().width() - 6;   // the line edit's own side margins
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(box->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (box->font() != font)
        box->setFont(font);
}
}

FmKsst::FmKsst()
{
    setObjectName(QStringLiteral("FmKsst"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("全真模拟考试设置"));
    setFixedDesignSize(6240, 5850);
    buildControls();

    hideWhatTheBankLacks();
    const ExamSettingsValues current = examSettingsFromRunState();
    fillBoxes(current);
    RecomputeSummary();
    selectDeduction(current.deduction);
}

void FmKsst::buildControls()
{
    setBackground(this, fromColourValue(0xFFC0FF));

    Hint = new QLabel(QStringLiteral("根据您所在省份的实际情况进行调整，暂不支持综合题。"), this);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setFont(designFont(QStringLiteral("宋体"), 10.5));
    setTextColour(Hint, fromColourValue(0xFF0000));
    design().place(Hint, 480, 240, 5640, 300);

    auto frame = [this](const char* name, const QString& title, double top, double height) {
        auto* created = new QGroupBox(title, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("宋体"), 10.5));
        design().place(created, 240, top, 5775, height);
        return created;
    };
    auto box = [this](QWidget* parent, const char* name, double left, double top, NumberKeyFilter::Kind kind, bool filtered) {
        auto* created = new QLineEdit(parent);
        created->setObjectName(QLatin1String(name));
        created->setFont(boxFont());
        created->setAlignment(Qt::AlignCenter);
        created->setTextMargins(0, 0, 0, 0);
        connect(created, &QLineEdit::textChanged, created, [created] { fitTextToBox(created); });
        if (filtered) {
            created->installEventFilter(new NumberKeyFilter(kind, created));
            new NumberBoxValidator(kind == NumberKeyFilter::Kind::Decimal ? NumberBoxValidator::Kind::Decimal
                                                                          : NumberBoxValidator::Kind::Digits,
                                   3, created);
        } else {
            created->setMaxLength(3);
        }
        design().place(created, left, top, 495, 360);
        return created;
    };
    auto gapLine = [this](QWidget* parent, const char* name, double top) {
        auto* created = new GapLabel(parent);
        created->setObjectName(QLatin1String(name));
        created->setFont(boxFont());
        design().place(created, 360, top, 5295, 360);
        return created;
    };

    TimeFrame = frame("Frame1", QStringLiteral("设置时间"), 720, 855);
    TimeCaption = gapLine(TimeFrame, "TimeCaption", 360);
    TimeCaption->setText(QStringLiteral("考试时间共      分钟，      分钟后允许交卷"));
    Text1 = box(TimeFrame, "Text1", 1680, 360, NumberKeyFilter::Kind::WholeNumber, true);
    Text2 = box(TimeFrame, "Text2", 3120, 360, NumberKeyFilter::Kind::WholeNumber, true);

    TypeFrame = frame("Frame2", QStringLiteral("设置题型"), 1800, 3375);
    for (int slot = 0; slot < 5; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        TypeLine[i] = gapLine(TypeFrame, "TypeLine", kLineTops[i]);
        TypeLine[i]->setObjectName(QStringLiteral("TypeLine_%1").arg(slot));
        // The type-6 count box has never had a filter of its own.
        CountBox[i] = box(TypeFrame, kCountBoxNames[i], 1680, kBoxTops[i], NumberKeyFilter::Kind::WholeNumber, slot != kCompositeSlot);
        MarkBox[i] = box(TypeFrame, kMarkBoxNames[i], 3360, kBoxTops[i], NumberKeyFilter::Kind::Decimal, true);
        connect(CountBox[i], &QLineEdit::textChanged, this, [this, slot] { onCountChanged(slot); });
        connect(MarkBox[i], &QLineEdit::textChanged, this, &FmKsst::RecomputeSummary);
    }
    // Composite questions are not offered yet.
    TypeLine[kCompositeSlot]->hide();
    CountBox[kCompositeSlot]->hide();
    MarkBox[kCompositeSlot]->hide();

    DeductionCaption = new QLabel(QStringLiteral("判断题做错倒扣"), TypeFrame);
    DeductionCaption->setObjectName(QStringLiteral("DeductionCaption"));
    DeductionCaption->setFont(boxFont());
    design().place(DeductionCaption, 240, 2520, 1980, 360);
    const std::array<const char*, 3> captions{"0分", "1分", "0.5分"};
    const std::array<double, 3> lefts{2280, 3360, 4680};
    for (size_t i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), TypeFrame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setFont(boxFont());
        design().place(option, lefts[i], 2520, 990, 360);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chosenDeduction_ = kDeductions[i];
        });
        Option1[i] = option;
    }
    Option1[0]->setChecked(true);

    Summary = new QLabel(TypeFrame);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setFont(boxFont());
    Summary->setAlignment(Qt::AlignCenter);
    setTextColour(Summary, fromColourValue(0x0000FF));
    design().place(Summary, 240, 3000, 5295, 300);

    auto button = [this](const char* name, const QString& caption, double left) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("宋体"), 10.5));
        setButtonColour(created, fromColourValue(0x80FF80));
        design().place(created, left, 5160, 975, 495);
        return created;
    };
    DefaultButton = button("DefaultButton", QStringLiteral("默认"), 660);
    SaveButton = button("SaveButton", QStringLiteral("保存"), 3300);
    BackButton = button("BackButton", QStringLiteral("返回"), 4620);
    connect(DefaultButton, &QPushButton::clicked, this, &FmKsst::onDefaultClicked);
    connect(SaveButton, &QPushButton::clicked, this, &FmKsst::onSaveClicked);
    connect(BackButton, &QPushButton::clicked, this, &FmKsst::onBackClicked);
}

void FmKsst::hideWhatTheBankLacks()
{
    const auto& bank = runState().BankTypeCounts;
    auto hideLine = [this](int slot) {
        for (QWidget* control : std::initializer_list<QWidget*>{TypeLine[static_cast<size_t>(slot)],
                                                               CountBox[static_cast<size_t>(slot)],
                                                               MarkBox[static_cast<size_t>(slot)]})
            control->hide();
    };
    // A line moved up takes the tops the line above it has at that moment.
    auto moveLine = [this](int slot, int toSlot) {
        const size_t from = static_cast<size_t>(slot);
        const size_t to = static_cast<size_t>(toSlot);
        design().setTop(TypeLine[from], design().currentRect(TypeLine[to]).top());
        design().setTop(CountBox[from], design().currentRect(CountBox[to]).top());
        design().setTop(MarkBox[from], design().currentRect(MarkBox[to]).top());
    };
    if (bank[kTrueFalseSlot] == 0) {
        hideLine(kTrueFalseSlot);
        moveLine(kCaseSlot, kTrueFalseSlot);
        DeductionCaption->hide();
        for (QRadioButton* option : Option1)
            option->hide();
    }
    if (bank[kCaseSlot] == 0) {
        hideLine(kCaseSlot);
        moveLine(kCompositeSlot, kCaseSlot);
    }
    if (bank[kCompositeSlot] == 0)
        hideLine(kCompositeSlot);
}

void FmKsst::fillBoxes(const ExamSettingsValues& values)
{
    Text1->setText(QString::number(values.examMinutes));
    Text2->setText(QString::number(values.submitMinutes));
    for (size_t i = 0; i < 5; ++i) {
        CountBox[i]->setText(QString::number(values.counts[i]));
        MarkBox[i]->setText(plainNumber(values.marks[i]));
    }
}

void FmKsst::selectDeduction(float deduction)
{
    for (size_t i = 0; i < 3; ++i)
        if (deduction == kDeductions[i]) {
            Option1[i]->setChecked(true);
            chosenDeduction_ = kDeductions[i];
            return;
        }
    // Any other stored value: "0分" stays as it was selected at design time.
}

void FmKsst::onCountChanged(int slot)
{
    QLineEdit* box = CountBox[static_cast<size_t>(slot)];
    const int bank = runState().BankTypeCounts[static_cast<size_t>(slot)];
    if (leadingNumber(box->text()) > bank) {
        box->setText(QString::number(bank));   // runs this again with the bank's count
        return;
    }
    RecomputeSummary();
}

ExamSettingsValues FmKsst::enteredValues() const
{
    ExamSettingsValues values;
    values.examMinutes = static_cast<int>(leadingNumber(Text1->text()));
    values.submitMinutes = static_cast<int>(leadingNumber(Text2->text()));
    for (size_t i = 0; i < 5; ++i) {
        values.counts[i] = static_cast<int>(leadingNumber(CountBox[i]->text()));
        values.marks[i] = static_cast<float>(leadingNumber(MarkBox[i]->text()));
    }
    values.deduction = chosenDeduction_;
    return values;
}

void FmKsst::RecomputeSummary()
{
    const ExamSettingsValues values = enteredValues();
    totalCount_ = totalCount(values.counts);
    totalMarks_ = totalMarks(values.counts, values.marks);
    for (size_t i = 0; i < 5; ++i)
        TypeLine[i]->setText(settingsTypeLine(static_cast<int>(i), typeMarks(values.counts[i], values.marks[i])));
    Summary->setText(settingsSummaryLine(totalCount_, totalMarks_));
}

void FmKsst::onDefaultClicked()
{
    const ExamSettingsValues defaults = defaultExamSettings();
    fillBoxes(defaults);
    selectDeduction(defaults.deduction);
    showOk(QStringLiteral("已恢复成默认，保存后更新！"), runState().AppTitle);
}

void FmKsst::onSaveClicked()
{
    const QString title = runState().AppTitle;
    const ExamSettingsValues values = enteredValues();
    const ExamSettingsCheck check = checkExamSettings(values);
    if (check != ExamSettingsCheck::Ok) {
        showOk(examSettingsCheckMessage(check), title);
        return;
    }
    QString error;
    if (!saveExamSettings(values, &error)) {
        showOk(QStringLiteral("设置未能保存，原来的设置保持不变。\n%1").arg(error), title);
        return;
    }
    applyExamSettingsToRunState(values);
    showOk(QStringLiteral("已保存修改并更新参数！"), title);
}

void FmKsst::onBackClicked()
{
    emit noticeRequested();
    unload();
}
