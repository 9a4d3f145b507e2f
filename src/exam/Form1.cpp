/*
 * Builds and drives the score history screen: a list of stored results, a title label and four
 * buttons. The constructor lays out the controls and fills the list once through reload,
 * remembering a failed read in loadFailed_ instead of reporting it. reload reads the score history
 * and rebuilds the headers, column widths, alignments and rows. 刷新 runs reload again and reports a
 * failure. 恢复备份 opens a BackupRestoreDialog; when it reports a restore, backupRestored is emitted
 * and the list is read again.
 */
#include "exam/Form1.h"

#include "core/RunState.h"
#include "exam/BackupRestoreDialog.h"
#include "core/ScoreHistory.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/ColourValue.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("查看成绩"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(10770, 8040);
    setBackground(this, fromColourValue(0xC0FFC0));

    lstv = new QTreeWidget(this);
    lstv->setObjectName(QStringLiteral("lstv"));
    lstv->setRootIsDecorated(false);
    lstv->setUniformRowHeights(true);
    lstv->setAlternatingRowColors(true);
    lstv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstv->header()->setStretchLastSection(false);
    lstv->header()->setSectionsMovable(false);
    design().place(lstv, 120, 240, 10455, 6015);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("黑体"), 21.75, true));
    setTextColour(Label1, fromColourValue(0xC00000));
    Label1->setAlignment(Qt::AlignCenter);
    design().place(Label1, 360, 6600, 6015, 615);

    // Every button gets the same font, colour and size. The top defaults to the first button row,
    // and the second row passes its own top.
    auto button = [this](const char* name, const QString& caption, double left, double top = 6480) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setFont(designFont(QStringLiteral("宋体"), 12));
        setButtonColour(created, fromColourValue(0xFFC0FF));
        design().place(created, left, top, 1455, 615);
        return created;
    };
    Command1 = button("Command1", QStringLiteral("刷新"), 6840);
    Command2 = button("Command2", QStringLiteral("退出"), 8760);
    connect(Command1, &QPushButton::clicked, this, &Form1::onRefreshClicked);
    connect(Command2, &QPushButton::clicked, this, &Form::unload);
    // The row below 刷新 and 退出.
    Command3 = button("Command3", QStringLiteral("学习统计"), 6840, 7320);
    connect(Command3, &QPushButton::clicked, this, &Form1::statisticsRequested);
    restoreBackupButton = button("restoreBackupButton", QStringLiteral("恢复备份"), 8760, 7320);
    restoreBackupButton->setToolTip(QStringLiteral("列出自动备份，选一份恢复"));
    connect(restoreBackupButton, &QPushButton::clicked, this, &Form1::onRestoreBackupClicked);

    // The constructor reports nothing itself. A failed first read is only remembered for
    // loadFailed(), and the list stays empty.
    loadFailed_ = !reload();
}

bool Form1::reload()
{
    // The title is set even when the read then fails. On failure the list keeps whatever it showed
    // before.
    Label1->setText(runState().AppTitle);
    ScoreHistory history;
    QString error;
    if (!readScoreHistory(&history, &error))
        return false;
    lstv->clear();
    // setHeaderLabels only ever adds columns, so the count is dropped to zero first. Otherwise
    // extra columns left from a longer earlier header would remain.
    lstv->setColumnCount(0);
    lstv->setHeaderLabels(history.headers);
    for (int column = 0; column < history.headers.size(); ++column) {
        // The width and alignment lookups take one-based column numbers: list column 0 asks for
        // column 1.
        lstv->setColumnWidth(column, DesignLayout::px(historyColumnWidth(column + 1)));
        lstv->headerItem()->setTextAlignment(column, historyColumnAlignment(column + 1));
    }
    // Rows are gathered first and added in one call.
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : std::as_const(history.rows)) {
        auto* item = new QTreeWidgetItem(row);
        for (int column = 0; column < row.size(); ++column) {
            item->setTextAlignment(column, historyColumnAlignment(column + 1));
            // The narrow columns cut long texts; the full text shows when the pointer rests on it.
            item->setToolTip(column, row.at(column));
        }
        items << item;
    }
    lstv->addTopLevelItems(items);
    return true;
}

BackupRestoreDialog* Form1::onRestoreBackupClicked()
{
    auto* dialog = new BackupRestoreDialog(this);
    // The dialog deletes itself when closed, so the pointer returned below is valid only while it
    // is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Listeners hear of the replaced files before the list is read again from them. With this form
    // as context, the connection ends when the form is destroyed.
    connect(dialog, &BackupRestoreDialog::restored, this, [this] {
        emit backupRestored();
        reload();
    });
    // open() shows the dialog window-modal and returns at once; the outcome arrives only through
    // restored.
    dialog->open();
    return dialog;
}

void Form1::onRefreshClicked()
{
    if (!reload())
        showOk(QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！"), runState().AppTitle);
}
