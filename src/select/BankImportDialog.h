#pragma once
#include "core/BankTableImport.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "导入题库…" of the bank chooser: a teacher's question table (.xlsx or CSV) read with the bank
// tool's importer, its detected encoding, separator and column mapping (each changeable), the
// first questions as they will be stored, every problem of every row, and the import itself: the
// rows are appended to the chosen bank in one transaction, the bank's stored questions and the
// learner's progress untouched. Nothing is written while a row has a problem, unless only the good
// rows are wanted.
class BankImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit BankImportDialog(QWidget* parent = nullptr);

    // Reads the file with the chosen encoding and separator and previews it into the chosen bank.
    void loadFile(const QString& path);
    // Appends the previewed questions to the bank; false (and the reason shown) when nothing was written.
    bool importRows();

    const ImportReport& report() const { return report_; }

    QLabel* FileLabel = nullptr;
    QPushButton* ChooseFileButton = nullptr;
    QComboBox* EncodingBox = nullptr;
    QComboBox* SeparatorBox = nullptr;
    QLabel* DetectedLabel = nullptr;
    QComboBox* TargetBox = nullptr;
    QTableWidget* MappingTable = nullptr;
    QTableWidget* PreviewTable = nullptr;
    QPlainTextEdit* ReportView = nullptr;
    QLabel* SummaryLabel = nullptr;
    QCheckBox* GoodRowsBox = nullptr;
    QProgressBar* ImportProgress = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void buildControls();
    void onChooseFile();
    void reload();
    // Runs the import preview with the current mapping; rebuilds the mapping row when asked.
    void refresh(bool rebuildMapping);
    void fillMappingRow();
    void fillPreview();
    void onMappingChanged(int column, int fieldIndex);
    void updateImportButton();
    ImportTarget target() const;

    QString path_;
    SheetTable sheet_;
    ImportReport report_;
    std::vector<ImportField> mapping_;
    bool imported_ = false;
};
