#include "exam/BackupRestoreDialog.h"

#include "core/AutomaticBackups.h"
#include "core/RunState.h"
#include "platform/Platform.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString sizeText(qint64 bytes) { return QLocale(QLocale::Chinese).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }
QString timeText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
}

BackupRestoreDialog::BackupRestoreDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupRestoreDialog"));
    setWindowTitle(QStringLiteral("恢复备份"));
    resize(620, 420);

    note = new QLabel(this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("list"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels({QStringLiteral("备份时间"), QStringLiteral("时机"), QStringLiteral("大小"), QStringLiteral("成绩记录")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);

    restoreButton = new QPushButton(QStringLiteral("恢复"), this);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(restoreButton, &QPushButton::clicked, this, &BackupRestoreDialog::restoreSelected);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &BackupRestoreDialog::restoreSelected);
    connect(list, &QTreeWidget::currentItemChanged, this,
            [this] { restoreButton->setEnabled(list->currentItem() != nullptr); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

void BackupRestoreDialog::reload()
{
    const Backups backups = dataFolderBackups();
    snapshots_ = backups.list();
    list->clear();
    for (const Snapshot& snapshot : snapshots_) {
        auto* item = new QTreeWidgetItem(QStringList{timeText(snapshot.takenAt), snapshotKindText(snapshot.kind),
                                                     sizeText(snapshot.bytes),
                                                     snapshot.resultCount < 0 ? QStringLiteral("无法读取")
                                                                              : QString::number(snapshot.resultCount)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        list->addTopLevelItem(item);
    }
    note->setText(snapshots_.empty()
                      ? QStringLiteral("还没有备份。程序启动时（每小时最多一次）和每次保存成绩后都会自动备份。")
                      : QStringLiteral("自动备份保存在 %1：最近 10 份，以及 30 天内每天一份。恢复前会先备份现在的数据。")
                            .arg(QDir::toNativeSeparators(backups.folder())));
    if (!snapshots_.empty())
        list->setCurrentItem(list->topLevelItem(0));
    restoreButton->setEnabled(list->currentItem() != nullptr);
}

bool BackupRestoreDialog::restoreSelected()
{
    const int row = list->indexOfTopLevelItem(list->currentItem());
    if (row < 0 || row >= int(snapshots_.size()))
        return false;
    const Snapshot chosen = snapshots_[row];
    const QString question = QStringLiteral("用 %1 的备份（%2 条成绩记录）替换现在的练习记录和成绩吗？\n"
                                            "现在的数据会先备份，之后仍可恢复。")
                                 .arg(timeText(chosen.takenAt), QString::number(qMax(chosen.resultCount, 0)));
    if (platform().showMessage(question, MessageButtons::YesNo, MessageIcon::Question, windowTitle()) != MessageAnswer::Yes)
        return false;
    QString error;
    const bool done = restoreSnapshot(chosen, &error);
    if (done)
        showOk(QStringLiteral("已恢复 %1 的备份。").arg(timeText(chosen.takenAt)), windowTitle(), MessageIcon::Information);
    else
        showOk(error, windowTitle(), MessageIcon::Warning);
    reload();
    if (done)
        emit restored();
    return done;
}
