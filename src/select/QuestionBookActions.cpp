#include "select/QuestionBookActions.h"

#include "core/TypeSelection.h"
#include "platform/ClickableLabel.h"
#include "platform/Look.h"
#include "platform/ColourValue.h"
#include "platform/Platform.h"
#include "select/QuestionBookPrinter.h"
#include "select/Selfzcs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kBookTitle = QStringLiteral("错题本");

// Lays the book out with a progress dialog that can stop it.
BookOutcome printWithProgress(QWidget* parent, QPagedPaintDevice& device, const BookHeading& heading,
                              QuestionBookReader& reader, QString* error)
{
    QProgressDialog progress(QStringLiteral("正在生成错题本……"), QStringLiteral("取消"), 0, reader.count(), parent);
    progress.setObjectName(QStringLiteral("bookProgress"));
    progress.setWindowTitle(kBookTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const BookOutcome outcome = printQuestionBook(device, heading, reader, [&progress](int written, int total) {
        progress.setValue(qMin(written, total));
        return !progress.wasCanceled();
    }, error);
    progress.reset();
    return outcome;
}
}

QuestionBookActions::QuestionBookActions(Selfzcs& selector)
    : QObject(&selector), selector_(selector)
{
    setObjectName(QStringLiteral("questionBook"));
    auto button = [&selector](const char* name, const QString& caption, double left, double width) {
        auto* created = new QPushButton(caption, &selector);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("宋体"), 10.5));
        setButtonColour(created, fromColourValue(0xC0FFC0));
        selector.design().place(created, left, 7680, width, 435);
        return created;
    };
    exportButton = button("exportBookButton", QStringLiteral("导出错题本"), 5800, 1900);
    printButton = button("printBookButton", QStringLiteral("打印"), 7860, 1440);
    exportButton->setToolTip(QStringLiteral("把当前挑选的试题（含答案、做题次数和解析）导出为 PDF"));
    printButton->setToolTip(QStringLiteral("打印当前挑选的试题"));
    connect(exportButton, &QPushButton::clicked, this, &QuestionBookActions::onExportClicked);
    connect(printButton, &QPushButton::clicked, this, &QuestionBookActions::onPrintClicked);

    choosePdfPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(&selector_, QStringLiteral("导出错题本"), suggested,
                                            QStringLiteral("PDF 文件 (*.pdf)"));
    };
}

bool QuestionBookActions::bookOfSelection(BookHeading* heading, SetSelection* selection) const
{
    const RunState& state = runState();
    *selection = planSetStart(state.selection(), kBookTitle, selector_.chapterTitle(), selector_.boxCounts(),
                              selector_.tickedTypes());
    if (selection->QuestionCount <= 0) {
        showOk(kNothingToDraw, state.AppTitle);
        return false;
    }
    QString filter;
    for (size_t i = 0; i < selector_.Option1.size(); ++i)
        if (selector_.Option1[i]->isChecked())
            filter = selector_.Label6[i]->text();
    QStringList types;
    const std::array<bool, 5> ticked = selector_.tickedTypes();
    for (int slot = 0; slot < 5; ++slot)
        if (ticked[static_cast<size_t>(slot)])
            types << typeBoxName(slot);
    heading->title = kBookTitle;
    heading->bank = state.SubjectName + QStringLiteral("（") + state.CurrentBankTable + QStringLiteral("）");
    heading->selection = selector_.chapterTitle() + QStringLiteral("；") + filter + QStringLiteral("；")
        + types.join(QStringLiteral("、"));
    heading->date = QDate::currentDate();
    heading->questionCount = selection->QuestionCount;
    return true;
}

bool QuestionBookActions::exportTo(const QString& path)
{
    const QString title = runState().AppTitle;
    BookHeading heading;
    SetSelection selection;
    if (!bookOfSelection(&heading, &selection))
        return false;
    QuestionBookReader reader;
    QString error;
    if (!reader.open(runState().QuestionDb, selection, &error)) {
        showOk(QStringLiteral("试题读不出来，错题本没有导出。\n%1").arg(error), title, MessageIcon::Warning);
        return false;
    }
    heading.questionCount = reader.count();
    // Written beside the target and put in its place only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showOk(QStringLiteral("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(path), file.errorString()), title,
               MessageIcon::Warning);
        return false;
    }
    BookOutcome outcome = BookOutcome::Failed;
    {
        QPdfWriter writer(&file);
        writer.setTitle(kBookTitle + QStringLiteral(" — ") + heading.selection);
        writer.setCreator(title);
        writer.setResolution(300);
        outcome = printWithProgress(&selector_, writer, heading, reader, &error);
    }
    if (outcome == BookOutcome::Cancelled) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (outcome == BookOutcome::Failed || file.error() != QFileDevice::NoError || !file.commit()) {
        showOk(QStringLiteral("错题本没有导出：%1\n%2").arg(QDir::toNativeSeparators(path), error.isEmpty() ? file.errorString() : error),
               title, MessageIcon::Warning);
        return false;
    }
    showOk(QStringLiteral("已导出 %1 道题：%2").arg(heading.questionCount).arg(QDir::toNativeSeparators(path)), title,
           MessageIcon::Information);
    return true;
}

void QuestionBookActions::onExportClicked()
{
    BookHeading heading;
    SetSelection selection;
    if (!bookOfSelection(&heading, &selection))
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(kBookTitle + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd")) + QStringLiteral(".pdf"));
    QString path = choosePdfPath ? choosePdfPath(suggested) : QString();
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportTo(path);
}

void QuestionBookActions::onPrintClicked()
{
    const QString title = runState().AppTitle;
    BookHeading heading;
    SetSelection selection;
    if (!bookOfSelection(&heading, &selection))
        return;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showOk(QStringLiteral("没有找到可用的打印机。可以先用“导出错题本”存成 PDF，再从别处打印。"), title, MessageIcon::Warning);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kBookTitle);
    QPrintDialog dialog(&printer, &selector_);
    dialog.setWindowTitle(QStringLiteral("打印错题本"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QuestionBookReader reader;
    QString error;
    if (!reader.open(runState().QuestionDb, selection, &error)) {
        showOk(QStringLiteral("试题读不出来，错题本没有打印。\n%1").arg(error), title, MessageIcon::Warning);
        return;
    }
    heading.questionCount = reader.count();
    if (printWithProgress(&selector_, printer, heading, reader, &error) == BookOutcome::Failed)
        showOk(QStringLiteral("错题本没有打印：%1").arg(error), title, MessageIcon::Warning);
}
