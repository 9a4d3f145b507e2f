#pragma once
#include "store/Backups.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// "恢复备份" of the score history: the snapshots of the data folder, newest first, with their time,
// occasion, size and number of stored results. "恢复" asks first, snapshots the current state and then
// puts the chosen snapshot in place of the data files (core/AutomaticBackups.h).
class BackupRestoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupRestoreDialog(QWidget* parent = nullptr);

    QTreeWidget* list = nullptr;
    QLabel* note = nullptr;
    QPushButton* restoreButton = nullptr;   // 恢复
    QPushButton* closeButton = nullptr;     // 关闭

    void reload();
    // Restores the selected snapshot after the learner confirms; false when nothing was restored.
    bool restoreSelected();

signals:
    void restored();

private:
    std::vector<Snapshot> snapshots_;
};
