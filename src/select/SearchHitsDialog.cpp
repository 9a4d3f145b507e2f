#include "select/SearchHitsDialog.h"

#include "core/TypeSelection.h"
#include "platform/Look.h"
#include "store/QuestionTypes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString typeName(int type)
{
    const int slot = typeSlot(type);
    if (slot >= 0)
        return typeBoxName(slot);
    return type == kOldCaseAnalysis ? QStringLiteral("不定项") : QString::number(type);
}
}

SearchHitsDialog::SearchHitsDialog(const QStringList& chapterCaptions, QWidget* parent)
    : QDialog(parent), chapterCaptions_(chapterCaptions)
{
    setObjectName(QStringLiteral("SearchHits"));
    setWindowTitle(QStringLiteral("查找试题"));
    setFont(designFont(QStringLiteral("宋体"), 10.5));
    resize(720, 420);

    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("HitsSummary"));
    summary->setWordWrap(true);
    busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("HitsBusy"));
    busy->setRange(0, 0);   // busy, no figure: the preparation reports no steps
    busy->setTextVisible(false);
    busy->hide();

    hitList = new QTreeWidget(this);
    hitList->setObjectName(QStringLiteral("HitList"));
    hitList->setRootIsDecorated(false);
    hitList->setUniformRowHeights(true);
    hitList->setAlternatingRowColors(true);
    hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hitList->setHeaderLabels({QStringLiteral("章节"), QStringLiteral("题型"), QStringLiteral("题目")});
    hitList->header()->setStretchLastSection(true);
    hitList->setColumnWidth(0, 200);
    hitList->setColumnWidth(1, 80);

    practiseButton = new QPushButton(QStringLiteral("练习这些试题"), this);
    practiseButton->setObjectName(QStringLiteral("PractiseHits"));
    practiseButton->setEnabled(false);
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("CloseHits"));
    connect(practiseButton, &QPushButton::clicked, this, &SearchHitsDialog::practiseRequested);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(practiseButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(busy);
    layout->addWidget(hitList, 1);
    layout->addLayout(buttons);
}

void SearchHitsDialog::showPreparing(const QString& typed)
{
    typed_ = typed;
    hits_.clear();
    hitList->clear();
    summary->setText(QStringLiteral("正在准备查找（第一次打开题库时需要几秒钟），准备好后立即显示结果……"));
    busy->show();
    practiseButton->setEnabled(false);
}

void SearchHitsDialog::showHits(const QString& typed, const std::vector<SearchHit>& hits)
{
    typed_ = typed;
    hits_ = hits;
    busy->hide();
    hitList->clear();
    const QStringList words = QuestionSearchIndex::searchWords(typed);
    if (words.isEmpty())
        summary->setText(QStringLiteral("请在查找框中输入题目、选项或解析中的词，多个词用空格隔开。"));
    else if (hits.empty())
        summary->setText(QStringLiteral("没有找到同时含有“%1”的试题。").arg(words.join(QStringLiteral("”“"))));
    else if (static_cast<int>(hits.size()) > kShownRows)
        summary->setText(QStringLiteral("找到 %1 题（下面列出前 %2 题，练习时包括全部）。").arg(hits.size()).arg(kShownRows));
    else
        summary->setText(QStringLiteral("找到 %1 题。").arg(hits.size()));

    QList<QTreeWidgetItem*> items;
    for (const SearchHit& hit : hits) {
        if (items.size() >= kShownRows)
            break;
        const QString chapter = hit.chapter >= 1 && hit.chapter <= chapterCaptions_.size() ? chapterCaptions_.at(hit.chapter - 1)
                                                                                          : QString();
        auto* item = new QTreeWidgetItem({chapter, typeName(hit.type), hit.firstLine});
        item->setToolTip(2, hit.firstLine);
        items << item;
    }
    hitList->addTopLevelItems(items);
    practiseButton->setEnabled(!hits.empty());
}

void SearchHitsDialog::showUnavailable(const QString& error)
{
    hits_.clear();
    hitList->clear();
    busy->hide();
    summary->setText(QStringLiteral("暂时无法查找：") + error);
    practiseButton->setEnabled(false);
}
