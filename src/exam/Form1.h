// Screen Form1 「查看成绩」: the score history; every stored result, newest first. See docs/screens.md.
#pragma once
#include "platform/Forms.h"

class BackupRestoreDialog;
class QLabel;
class QPushButton;
class QTreeWidget;

// The score history: every stored result, newest first, in front of the main board.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    // False when the history could not be read at load; the main board then reports it.
    bool loadFailed() const { return loadFailed_; }

    QTreeWidget* lstv = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;   // 刷新
    QPushButton* Command2 = nullptr;   // 退出
    QPushButton* Command3 = nullptr;   // 学习统计
    QPushButton* restoreBackupButton = nullptr;   // 恢复备份

    bool reload();
    void onRefreshClicked();
    BackupRestoreDialog* onRestoreBackupClicked();

signals:
    // The data files were replaced by a snapshot: what was read from them at start is stale.
    void backupRestored();
    // "学习统计": the statistics screen comes in front of the history.
    void statisticsRequested();

protected:
    bool mayCloseByFrame() override { return false; }

private:
    bool loadFailed_ = false;
};
