// Screen StatisticsBoard 「学习统计」: per-chapter progress, the score trend, a predicted exam score and the answers of the last 30 days. See docs/screens.md.
#pragma once
#include "core/ProgressFigures.h"
#include "platform/Forms.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

// Where the learner stands in the current chapter bank: per chapter the questions, done, mastered,
// wrong once and marked, as a table and a bar chart; every stored result as a point of the score
// trend with the pass line; the predicted exam score; and the questions answered per day over the
// last 30 days. Opened from the score history; it reads the files on connections of its own.
class StatisticsBoard : public Form {
    Q_OBJECT
public:
    StatisticsBoard();

    // False when the files could not be read at load; the score history then reports it.
    bool loadFailed() const { return loadFailed_; }
    const ProgressReport& report() const { return report_; }

    QLabel* Heading = nullptr;
    QLabel* Prediction = nullptr;
    QTableWidget* ChapterTable = nullptr;
    QChartView* ChapterChart = nullptr;
    QChartView* TrendChart = nullptr;
    QChartView* DailyChart = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void fillChapterTable();
    void buildChapterChart();
    void buildTrendChart();
    void buildDailyChart();

    ProgressReport report_;
    QString subject_;
    bool loadFailed_ = false;
};
