#include "select/BankImportDialog.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/UserBanks.h"
#include "select/Seltkfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPreviewRows = 20;

struct SeparatorChoice {
    const char16_t* caption;
    QChar separator;
};
const SeparatorChoice kSeparators[] = {
    {u"自动检测", QChar()}, {u"逗号", QLatin1Char(',')}, {u"分号", QLatin1Char(';')}, {u"制表符", QLatin1Char('\t')}};

QString separatorCaption(QChar separator)
{
    for (const SeparatorChoice& choice : kSeparators)
        if (!choice.separator.isNull() && choice.separator == separator)
            return QString::fromUtf16(choice.caption);
    return QStringLiteral("“%1”").arg(separator);
}

// The banks the chooser shows, the ones a table can be appended to: the shipped ones shown, then
// those made from tables.
std::vector<BankChoice> shownBanks()
{
    std::vector<BankChoice> banks;
    for (const BankChoice& bank : bankChoices())
        if (bank.shown)
            banks.push_back(bank);
    RunState& state = runState();
    if (state.QuestionDb.isOpen() || OpenQuestionDb())
        for (const UserBank& bank : readUserBanks(state.QuestionDb))
            banks.push_back(userBankChoice(bank));
    return banks;
}

}  // namespace

BankImportDialog::BankImportDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BankImportDialog"));
    setWindowTitle(QStringLiteral("导入题库"));
    buildControls();
    resize(980, 700);
}

void BankImportDialog::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);

    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    FileLabel = static_cast<QLabel*>(named(new QLabel(QStringLiteral("（未选择文件）"), this), "FileLabel"));
    FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ChooseFileButton = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("选择文件…"), this), "ChooseFileButton"));
    form->addWidget(new QLabel(QStringLiteral("文件："), this), 0, 0);
    form->addWidget(FileLabel, 0, 1, 1, 4);
    form->addWidget(ChooseFileButton, 0, 5);

    EncodingBox = static_cast<QComboBox*>(named(new QComboBox(this), "EncodingBox"));
    EncodingBox->addItem(QStringLiteral("自动检测"), static_cast<int>(TextEncoding::Detect));
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Gb18030, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
        EncodingBox->addItem(encodingName(encoding), static_cast<int>(encoding));
    SeparatorBox = static_cast<QComboBox*>(named(new QComboBox(this), "SeparatorBox"));
    for (const SeparatorChoice& choice : kSeparators)
        SeparatorBox->addItem(QString::fromUtf16(choice.caption));
    DetectedLabel = static_cast<QLabel*>(named(new QLabel(this), "DetectedLabel"));
    form->addWidget(new QLabel(QStringLiteral("编码："), this), 1, 0);
    form->addWidget(EncodingBox, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("分隔符："), this), 1, 2);
    form->addWidget(SeparatorBox, 1, 3);
    form->addWidget(DetectedLabel, 1, 4, 1, 2);

    TargetBox = static_cast<QComboBox*>(named(new QComboBox(this), "TargetBox"));
    targets_ = shownBanks();
    for (const BankChoice& bank : targets_)
        TargetBox->addItem(QStringLiteral("%1（%2，%3）").arg(bank.caption, bank.subject, bank.table));
    TargetBox->addItem(QStringLiteral("新建题库"));
    auto* targetNote = new QLabel(this);
    form->addWidget(new QLabel(QStringLiteral("导入到："), this), 2, 0);
    form->addWidget(TargetBox, 2, 1, 1, 3);
    form->addWidget(targetNote, 2, 4, 1, 2);
    NewNameEdit = static_cast<QLineEdit*>(named(new QLineEdit(this), "NewNameEdit"));
    NewNameEdit->setPlaceholderText(QStringLiteral("在选择题库的画面上显示"));
    NewNameEdit->setMaxLength(20);
    NewSubjectEdit = static_cast<QLineEdit*>(named(new QLineEdit(this), "NewSubjectEdit"));
    NewSubjectEdit->setPlaceholderText(QStringLiteral("成绩按这个科目记录"));
    NewSubjectEdit->setMaxLength(20);
    form->addWidget(new QLabel(QStringLiteral("新题库名称："), this), 3, 0);
    form->addWidget(NewNameEdit, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("科目："), this), 3, 2);
    form->addWidget(NewSubjectEdit, 3, 3);
    form->setColumnStretch(4, 1);
    auto showTarget = [this, targetNote] {
        const bool fresh = newBankChosen();
        NewNameEdit->setEnabled(fresh);
        NewSubjectEdit->setEnabled(fresh);
        targetNote->setText(fresh ? QStringLiteral("用表格里的题目新建一个题库，章节按表格里的章节号编排。")
                                  : QStringLiteral("题目加在所选题库已有题目之后，已有题目和做题记录不变。"));
    };
    showTarget();

    layout->addWidget(new QLabel(QStringLiteral("列的对应（可更改）："), this));
    MappingTable = static_cast<QTableWidget*>(named(new QTableWidget(2, 0, this), "MappingTable"));
    MappingTable->setVerticalHeaderLabels({QStringLiteral("表头"), QStringLiteral("导入为")});
    MappingTable->horizontalHeader()->hide();
    MappingTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MappingTable->setFixedHeight(MappingTable->fontMetrics().height() * 4 + 24);
    layout->addWidget(MappingTable);

    layout->addWidget(new QLabel(QStringLiteral("预览（前 %1 题，按导入后的样子）：").arg(kPreviewRows), this));
    PreviewTable = static_cast<QTableWidget*>(named(new QTableWidget(0, 10, this), "PreviewTable"));
    PreviewTable->setHorizontalHeaderLabels({QStringLiteral("章节"), QStringLiteral("题型"), QStringLiteral("题目"), QStringLiteral("A"),
                                             QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                                             QStringLiteral("答案"), QStringLiteral("解析")});
    PreviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewTable->setWordWrap(false);
    layout->addWidget(PreviewTable, 3);

    layout->addWidget(new QLabel(QStringLiteral("问题（行号同表格程序）："), this));
    ReportView = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), "ReportView"));
    ReportView->setReadOnly(true);
    ReportView->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(ReportView, 2);

    SummaryLabel = static_cast<QLabel*>(named(new QLabel(this), "SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    layout->addWidget(SummaryLabel);

    auto* bottom = new QHBoxLayout;
    GoodRowsBox = static_cast<QCheckBox*>(named(new QCheckBox(QStringLiteral("只导入没有问题的行"), this), "GoodRowsBox"));
    ImportProgress = static_cast<QProgressBar*>(named(new QProgressBar(this), "ImportProgress"));
    ImportProgress->setValue(0);
    ImportButton = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("导入"), this), "ImportButton"));
    CloseButton = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("关闭"), this), "CloseButton"));
    bottom->addWidget(GoodRowsBox);
    bottom->addWidget(ImportProgress, 1);
    bottom->addWidget(ImportButton);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    ImportButton->setEnabled(false);

    connect(ChooseFileButton, &QPushButton::clicked, this, &BankImportDialog::onChooseFile);
    connect(EncodingBox, &QComboBox::currentIndexChanged, this, &BankImportDialog::reload);
    connect(SeparatorBox, &QComboBox::currentIndexChanged, this, &BankImportDialog::reload);
    connect(TargetBox, &QComboBox::currentIndexChanged, this, [this, showTarget] {
        showTarget();
        refresh(false);
    });
    connect(GoodRowsBox, &QCheckBox::toggled, this, &BankImportDialog::updateImportButton);
    connect(ImportButton, &QPushButton::clicked, this, &BankImportDialog::importRows);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void BankImportDialog::onChooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择题库文件"), QString(),
                                                      QStringLiteral("题库表格 (*.xlsx *.csv *.txt);;所有文件 (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

void BankImportDialog::loadFile(const QString& path)
{
    path_ = path;
    FileLabel->setText(QDir::toNativeSeparators(path));
    reload();
}

void BankImportDialog::reload()
{
    if (path_.isEmpty())
        return;
    SheetReadOptions options;
    options.encoding = static_cast<TextEncoding>(EncodingBox->currentData().toInt());
    options.separator = kSeparators[std::max(0, SeparatorBox->currentIndex())].separator;
    sheet_ = readSheetFile(path_, options);
    if (sheet_.xlsx)
        DetectedLabel->setText(QStringLiteral("Excel 工作簿，第一张工作表"));
    else if (sheet_.problem.isEmpty())
        DetectedLabel->setText(QStringLiteral("读作 %1，%2分隔").arg(encodingName(sheet_.encoding), separatorCaption(sheet_.separator)));
    else
        DetectedLabel->clear();
    mapping_.clear();
    imported_ = false;
    ImportProgress->setValue(0);
    refresh(true);
}

bool BankImportDialog::newBankChosen() const { return TargetBox->currentIndex() == static_cast<int>(targets_.size()); }

ImportTarget BankImportDialog::target() const
{
    if (newBankChosen())
        return {newTable_, newTable_, NewSubjectEdit->text().trimmed(), false};
    const BankChoice& bank = targets_.at(static_cast<size_t>(std::max(0, TargetBox->currentIndex())));
    return {bank.table, bank.key, bank.subject, bank.papers};
}

void BankImportDialog::refresh(bool rebuildMapping)
{
    if (path_.isEmpty())
        return;
    const QString fileName = QFileInfo(path_).fileName();
    report_ = ImportReport();
    if (!sheet_.problem.isEmpty()) {
        report_.fileProblems << sheet_.problem;
    } else {
        RunState& state = runState();
        QString error;
        if (!state.QuestionDb.isOpen() && !OpenQuestionDb(&error)) {
            report_.fileProblems << error;
        } else if (newBankChosen()) {
            newTable_ = freeUserBankTable(state.QuestionDb);
            report_ = previewNewBankImport(sheet_, target(), mapping_);
        } else {
            report_ = previewTableImport(state.QuestionDb, sheet_, target(), mapping_);
        }
    }
    if (!report_.mapping.empty())
        mapping_ = report_.mapping;
    if (rebuildMapping)
        fillMappingRow();
    fillPreview();
    ReportView->setPlainText(report_.lines(fileName).join(QLatin1Char('\n')));
    if (!report_.fileProblems.isEmpty())
        SummaryLabel->setText(QStringLiteral("这个文件不能导入：%1").arg(report_.fileProblems.join(QStringLiteral("；"))));
    else
        SummaryLabel->setText(QStringLiteral("读取 %1 行：可导入 %2 题，跳过空行 %3 行，有问题 %4 行。%5")
                                  .arg(report_.summary.rowsRead)
                                  .arg(report_.summary.imported)
                                  .arg(report_.summary.skippedBlank)
                                  .arg(report_.summary.withErrors)
                                  .arg(report_.problems.empty() ? QString()
                                                                : QStringLiteral("有问题时什么都不导入，除非勾选“只导入没有问题的行”。")));
    updateImportButton();
}

void BankImportDialog::fillMappingRow()
{
    const SheetRow* header = headerRow(sheet_);
    const int columns = static_cast<int>(mapping_.size());
    MappingTable->clearContents();
    MappingTable->setColumnCount(columns);
    const std::vector<ImportField> fields = allImportFields();
    for (int c = 0; c < columns; ++c) {
        const QString text = header && c < header->cells.size() ? header->cells.at(c) : QString();
        MappingTable->setItem(0, c, new QTableWidgetItem(text.simplified()));
        auto* box = new QComboBox(MappingTable);
        box->setObjectName(QStringLiteral("MappingBox%1").arg(c));
        for (ImportField field : fields)
            box->addItem(fieldName(field));
        const auto at = std::find(fields.begin(), fields.end(), mapping_[static_cast<size_t>(c)]);
        box->setCurrentIndex(static_cast<int>(at - fields.begin()));
        connect(box, &QComboBox::currentIndexChanged, this, [this, c](int index) { onMappingChanged(c, index); });
        MappingTable->setCellWidget(1, c, box);
    }
    MappingTable->resizeColumnsToContents();
}

void BankImportDialog::onMappingChanged(int column, int fieldIndex)
{
    const std::vector<ImportField> fields = allImportFields();
    if (column < 0 || column >= static_cast<int>(mapping_.size()) || fieldIndex < 0 || fieldIndex >= static_cast<int>(fields.size()))
        return;
    mapping_[static_cast<size_t>(column)] = fields[static_cast<size_t>(fieldIndex)];
    refresh(false);
    // The importer keeps a field named twice for its first column only: show what it kept.
    for (int c = 0; c < static_cast<int>(mapping_.size()); ++c)
        if (auto* box = qobject_cast<QComboBox*>(MappingTable->cellWidget(1, c))) {
            const QSignalBlocker block(box);
            const auto at = std::find(fields.begin(), fields.end(), mapping_[static_cast<size_t>(c)]);
            box->setCurrentIndex(static_cast<int>(at - fields.begin()));
        }
}

void BankImportDialog::fillPreview()
{
    const std::vector<SourceQuestion>& questions = report_.bank.questions;
    const int rows = std::min(kPreviewRows, static_cast<int>(questions.size()));
    PreviewTable->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const SourceQuestion& q = questions[static_cast<size_t>(r)];
        const QStringList cells{QString::number(report_.bank.papers ? q.paper : q.chapter), typeName(q.type), q.question, q.A, q.B,
                                q.C, q.D, q.E, answerText(q.type, q.answer), q.explanation};
        for (int c = 0; c < cells.size(); ++c)
            PreviewTable->setItem(r, c, new QTableWidgetItem(QString(cells.at(c)).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        PreviewTable->setVerticalHeaderItem(r, new QTableWidgetItem(q.origin));
    }
    PreviewTable->horizontalHeaderItem(0)->setText(report_.bank.papers ? QStringLiteral("试卷") : QStringLiteral("章节"));
    PreviewTable->resizeColumnsToContents();
    for (int c : {2, 9})
        PreviewTable->setColumnWidth(c, std::min(PreviewTable->columnWidth(c), 320));
}

void BankImportDialog::updateImportButton()
{
    ImportButton->setEnabled(!imported_ && report_.mayWrite(GoodRowsBox->isChecked()));
}

bool BankImportDialog::importRows()
{
    if (imported_ || !report_.mayWrite(GoodRowsBox->isChecked()))
        return false;
    RunState& state = runState();
    const int total = static_cast<int>(report_.bank.questions.size());
    ImportProgress->setRange(0, std::max(1, total));
    ImportProgress->setValue(0);
    const auto progress = [this](int done, int total) {
        ImportProgress->setValue(done);
        if (done % 500 == 0 || done == total)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool fresh = newBankChosen();
    if (fresh)
        report_.bank.subject = NewSubjectEdit->text().trimmed();
    const QString error = fresh ? createBankFromImport(state.QuestionDb, report_, GoodRowsBox->isChecked(), NewNameEdit->text(),
                                                       state.QuestionKey, progress)
                                : appendTableImport(state.QuestionDb, report_, GoodRowsBox->isChecked(), state.QuestionKey, progress);
    if (!error.isEmpty()) {
        ImportProgress->setValue(0);
        SummaryLabel->setText(QStringLiteral("没有导入任何题目：%1").arg(error));
        return false;
    }
    imported_ = true;
    updateImportButton();
    if (fresh) {
        SummaryLabel->setText(QStringLiteral("已用 %1 题新建题库“%2”，可在选择题库的画面上进入。").arg(total).arg(NewNameEdit->text().trimmed()));
        emit bankAdded();
    } else {
        SummaryLabel->setText(QStringLiteral("已把 %1 题导入“%2”。").arg(total).arg(TargetBox->currentText()));
    }
    return true;
}
