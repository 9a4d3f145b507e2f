#pragma once
#include "core/BankTableImport.h"
#include "select/Seltkfg.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "导入题库…" of the bank chooser: a teacher's question table (.xlsx or CSV) read with the bank
// tool's importer, its detected encoding, separator and column mapping (each changeable), the
// first questions as they will be stored, every problem of every row, and the import itself: the
// rows are appended to the chosen bank in one transaction, the bank's stored questions and the
// learner's progress untouched, or they make a new bank with the name and subject typed ("新建题库").
// Nothing is written while a row has a problem, unless only the good rows are wanted.
class BankImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit BankImportDialog(QWidget* parent = nullptr);

    // Reads the file with the chosen encoding and separator and previews it into the chosen bank.
    void loadFile(const QString& path);
    // Appends the previewed questions to the bank; false (and the reason shown) when nothing was written.
    bool importRows();

    const ImportReport& report() const { return report_; }

signals:
    // A new bank was made: the chooser lists it.
    void bankAdded();

public:
    QLabel* FileLabel = nullptr;
    QPushButton* ChooseFileButton = nullptr;
    QComboBox* EncodingBox = nullptr;
    QComboBox* SeparatorBox = nullptr;
    QLabel* DetectedLabel = nullptr;
    QComboBox* TargetBox = nullptr;         // the banks, then "新建题库"
    QLineEdit* NewNameEdit = nullptr;       // the new bank's caption in the chooser
    QLineEdit* NewSubjectEdit = nullptr;    // the new bank's subject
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
    bool newBankChosen() const;

    QString path_;
    SheetTable sheet_;
    ImportReport report_;
    std::vector<ImportField> mapping_;
    std::vector<BankChoice> targets_;   // the existing banks of TargetBox, in its order
    QString newTable_;                  // the table a new bank would get
    bool imported_ = false;
};
