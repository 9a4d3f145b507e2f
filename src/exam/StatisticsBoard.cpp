/*
 * Builds the statistics window. At construction it picks the chapter bank and reads one
 * ProgressReport for today's date, then fills a table and three charts from that report; none of
 * them changes it. The constructor must create every widget before fillChapterTable and the three
 * build functions run, because they write into ChapterTable and the chart views. The helpers in
 * the anonymous namespace give every chart the same fonts, margins and count axis, so a style
 * change made there reaches all of them. A failed read is only recorded in loadFailed_; the table
 * and charts are still built from whatever report_ holds.
 */
#include "exam/StatisticsBoard.h"

#include "core/RunState.h"
#include "platform/ColourValue.h"
#include "platform/Look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
// The chapter bank the figures are about: the current one, or the chapter bank of the main board
// when no chapter bank has been chosen (the past papers have no chapters).
struct StatisticsBank {
    QString table;
    QString key;
    QString subject;
};

StatisticsBank statisticsBank()
{
    const RunState& state = runState();
    // An empty table name and this one excluded name both fall back to the fixed bank below. Any
    // other table brings its own key and the current subject name.
    if (!state.CurrentBankTable.isEmpty() && state.CurrentBankTable != QLatin1String("12zjztsjjjf"))
        return {state.CurrentBankTable, state.CurrentBankKey, state.SubjectName};
    return {QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), QStringLiteral("经济法基础")};
}

// "第一章 总论" is shown on the chart's axis as "第一章"; a caption without a blank as it is, cut short.
QString shortChapterName(const QString& caption, int chapter)
{
    // SectionSkipEmpty skips leading and doubled blanks, so "  第一章  总论" still gives "第一章". An
    // empty caption, or one of blanks only, gives an empty first part.
    const QString first = caption.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (first.isEmpty())
        return chapter > 0 ? QStringLiteral("第%1章").arg(chapter) : QStringLiteral("其他");
    // Six characters at most, so a long caption without blanks does not crowd the bar labels;
    // "第一章" has three and passes whole.
    return first.left(6);
}

// Every chart text uses this face: 9 points by default, while titles pass 10.5 and bold.
QFont chartFont(double points = 9, bool bold = false) { return designFont(QStringLiteral("宋体"), points, bold); }

QChart* newChart(const QString& title)
{
    // The chart is returned without a parent; setChart on a QChartView later takes ownership of
    // it.
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(chartFont(10.5, true));
    chart->legend()->setFont(chartFont());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

QChartView* newChartView(QWidget* parent, const char* name)
{
    auto* view = new QChartView(parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    // Each view gets the same minimum size as ChapterTable, so no pane of the 2×2 grid shrinks
    // below the others.
    view->setMinimumSize(360, 240);
    return view;
}

void styleAxis(QAbstractAxis* axis)
{
    axis->setLabelsFont(chartFont());
    axis->setTitleFont(chartFont());
}

// The given axis below, a count axis from 0 to about `highest` in whole numbers on the left, both
// attached to the series.
void attachCountAxes(QChart* chart, QAbstractSeries* series, QAbstractAxis* axisX, int highest)
{
    styleAxis(axisX);
    auto* axisY = new QValueAxis;
    // applyNiceNumbers may widen the range to round tick values, e.g. a highest of 37 may become
    // 0–40. Callers pass at least 1, so the range is never 0–0.
    axisY->setRange(0, highest);
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(QStringLiteral("%d"));
    styleAxis(axisY);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // attachAxis needs the series and both axes already added to the same chart; both callers call
    // addSeries before this helper.
    series->attachAxis(axisX);
    series->attachAxis(axisY);
}
}

StatisticsBoard::StatisticsBoard()
{
    setObjectName(QStringLiteral("StatisticsBoard"));
    setWindowTitle(QStringLiteral("学习统计"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setBackground(this, fromColourValue(0xC0FFC0));
    setFont(designFont(QStringLiteral("宋体"), 10.5));
    setMinimumSize(900, 640);
    resize(1080, 760);

    const StatisticsBank bank = statisticsBank();
    subject_ = bank.subject;
    QString error;
    // The read comes before any widget exists, because Heading and Prediction take their text from
    // subject_ and report_.
    loadFailed_ = !readProgressReport(bank.table, bank.key, QDate::currentDate(), &report_, &error);

    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("Heading"));
    Heading->setFont(designFont(QStringLiteral("黑体"), 15, true));
    setTextColour(Heading, fromColourValue(0xC00000));
    Heading->setText(QStringLiteral("学习统计——") + subject_);

    Prediction = new QLabel(this);
    Prediction->setObjectName(QStringLiteral("Prediction"));
    Prediction->setFont(designFont(QStringLiteral("黑体"), 12, true));
    setTextColour(Prediction, fromColourValue(0x0000C0));
    Prediction->setText(predictionText(report_.prediction));
    Prediction->setToolTip(QStringLiteral("各章“已掌握/已做过”按该章在考试中的分值比重加权；没做过的章按 0 计。"));

    ChapterTable = new QTableWidget(this);
    ChapterTable->setObjectName(QStringLiteral("ChapterTable"));
    ChapterTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChapterTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChapterTable->verticalHeader()->hide();
    ChapterTable->setMinimumSize(360, 240);

    ChapterChart = newChartView(this, "ChapterChart");
    TrendChart = newChartView(this, "TrendChart");
    DailyChart = newChartView(this, "DailyChart");

    CloseButton = new QPushButton(QStringLiteral("退出"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    setButtonColour(CloseButton, fromColourValue(0xFFC0FF));
    CloseButton->setMinimumWidth(97);
    connect(CloseButton, &QPushButton::clicked, this, &Form::unload);

    auto* top = new QHBoxLayout;
    top->addWidget(Heading);
    top->addStretch();
    top->addWidget(Prediction);
    auto* grid = new QGridLayout;
    grid->addWidget(ChapterTable, 0, 0);
    grid->addWidget(ChapterChart, 0, 1);
    grid->addWidget(TrendChart, 1, 0);
    grid->addWidget(DailyChart, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Only the grid gets stretch 1, so all extra height goes to the table and charts; the heading
    // row and the button row keep their natural height.
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    // Each of these reads report_ and fills its own widget, so they do not depend on each other.
    // centreOnScreen comes last, once the layout and sizes are set.
    fillChapterTable();
    buildChapterChart();
    buildTrendChart();
    buildDailyChart();
    centreOnScreen();
}

void StatisticsBoard::fillChapterTable()
{
    const QStringList headers{QStringLiteral("章节"), QStringLiteral("题数"), QStringLiteral("做过"), QStringLiteral("掌握"),
                              QStringLiteral("做错过"), QStringLiteral("已标记")};
    ChapterTable->setColumnCount(headers.size());
    ChapterTable->setHorizontalHeaderLabels(headers);
    // One row per chapter plus a closing 合计 row; with no chapters the table holds only that row.
    ChapterTable->setRowCount(static_cast<int>(report_.chapters.size()) + 1);
    ChapterFigures sum;
    sum.caption = QStringLiteral("合计");
    // setRow writes all six cells of one row. The caption is left-aligned and repeated as a
    // tooltip, since the stretched column may cut it off; the counts are right-aligned.
    auto setRow = [this](int row, const ChapterFigures& figures) {
        const QStringList cells{figures.caption, QString::number(figures.questions), QString::number(figures.done),
                                QString::number(figures.mastered), QString::number(figures.wrong), QString::number(figures.marked)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (column == 0)
                item->setToolTip(figures.caption);
            ChapterTable->setItem(row, column, item);
        }
    };
    int row = 0;
    for (const ChapterFigures& figures : report_.chapters) {
        setRow(row++, figures);
        // The figures are summed as each row is written, so 合计 holds the column sums of the rows
        // above; e.g. chapters of 40 and 25 questions give 65.
        sum.questions += figures.questions;
        sum.done += figures.done;
        sum.mastered += figures.mastered;
        sum.wrong += figures.wrong;
        sum.marked += figures.marked;
    }
    setRow(row, sum);
    // Only the caption column stretches; the five count columns fit their contents.
    ChapterTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < headers.size(); ++column)
        ChapterTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void StatisticsBoard::buildChapterChart()
{
    QChart* chart = newChart(QStringLiteral("各章进度"));
    auto* series = new QBarSeries;
    const QStringList names{QStringLiteral("题数"), QStringLiteral("做过"), QStringLiteral("掌握"), QStringLiteral("做错过"), QStringLiteral("已标记")};
    // The sets are appended in the order of names, and values below uses the same order, so
    // sets[i] receives the i-th figure of each chapter.
    std::vector<QBarSet*> sets;
    for (const QString& name : names) {
        sets.push_back(new QBarSet(name));
        series->append(sets.back());
    }
    QStringList categories;
    int highest = 0;
    for (const ChapterFigures& figures : report_.chapters) {
        categories << shortChapterName(figures.caption, figures.chapter);
        const int values[] = {figures.questions, figures.done, figures.mastered, figures.wrong, figures.marked};
        for (size_t i = 0; i < sets.size(); ++i)
            sets[i]->append(values[i]);
        // The axis height follows the question counts alone; the other four figures are not
        // compared.
        highest = std::max(highest, figures.questions);
    }
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(categories);
    // A floor of 1 keeps the axis from being 0–0 when there are no chapters or every count is
    // zero.
    attachCountAxes(chart, series, axisX, std::max(highest, 1));
    ChapterChart->setChart(chart);
}

void StatisticsBoard::buildTrendChart()
{
    // An empty trend only changes the title; the axes are still built, so the pass line is drawn
    // in any case.
    QChart* chart = newChart(report_.trend.empty() ? QStringLiteral("成绩走势（还没有成绩记录）") : QStringLiteral("成绩走势（占满分的百分比）"));
    auto* axisX = new QDateTimeAxis;
    axisX->setFormat(QStringLiteral("MM-dd"));
    styleAxis(axisX);
    auto* axisY = new QValueAxis;
    axisY->setRange(0, 100);
    axisY->setLabelFormat(QStringLiteral("%d"));
    axisY->setTitleText(QStringLiteral("%"));
    styleAxis(axisY);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    QDateTime first;
    QDateTime last;
    // One line per entry of report_.trend, named by its mode. x is the hand-in time in
    // milliseconds since the epoch, which is how a QDateTimeAxis reads its values.
    for (const auto& [mode, points] : report_.trend) {
        auto* line = new QLineSeries;
        line->setName(mode);
        line->setPointsVisible(true);
        for (const TrendPoint& point : points) {
            line->append(static_cast<qreal>(point.handedIn.toMSecsSinceEpoch()), point.percent);
            // first and last track the earliest and latest hand-in over all modes, to give the
            // shared x range.
            if (!first.isValid() || point.handedIn < first)
                first = point.handedIn;
            if (!last.isValid() || point.handedIn > last)
                last = point.handedIn;
        }
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
    }
    // With no points at all, the axis shows the thirty days up to now.
    if (!first.isValid()) {
        last = QDateTime::currentDateTime();
        first = last.addDays(-30);
    }
    // A single day still spans a visible width.
    if (first.secsTo(last) < 24 * 3600) {
        // E.g. a single result at 10:00 gives first equal to last; widening by 12 hours each way
        // spans 22:00 the day before to 22:00 that day.
        first = first.addSecs(-12 * 3600);
        last = last.addSecs(12 * 3600);
    }
    axisX->setRange(first, last);
    axisX->setTickCount(6);

    // The pass line has just two points, at first and last, so it always runs across the whole
    // visible range; that is why it is built only after the range is final.
    auto* pass = new QLineSeries;
    pass->setName(QStringLiteral("及格线 %1%").arg(kPassPercent));
    pass->append(static_cast<qreal>(first.toMSecsSinceEpoch()), kPassPercent);
    pass->append(static_cast<qreal>(last.toMSecsSinceEpoch()), kPassPercent);
    QPen pen(QColor(200, 0, 0));
    pen.setStyle(Qt::DashLine);
    pen.setWidth(2);
    pass->setPen(pen);
    chart->addSeries(pass);
    pass->attachAxis(axisX);
    pass->attachAxis(axisY);
    TrendChart->setChart(chart);
}

void StatisticsBoard::buildDailyChart()
{
    // The total is summed in a pass of its own, because the title needs it before the bars are
    // added.
    int total = 0;
    for (const DayCount& day : report_.perDay)
        total += day.answered;
    QChart* chart = newChart(QStringLiteral("近 30 天每天答题数（共 %1 题）").arg(total));
    chart->legend()->hide();
    auto* set = new QBarSet(QStringLiteral("答题数"));
    int highest = 0;
    for (const DayCount& day : report_.perDay) {
        set->append(day.answered);
        highest = std::max(highest, day.answered);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    // Thirty dates do not fit under thirty bars: every fifth day is named, counted back from today.
    auto* axisX = new QCategoryAxis;
    const int days = static_cast<int>(report_.perDay.size());
    // Bar i is centred on value i, so the range from -0.5 to days - 0.5 holds every bar whole.
    axisX->setRange(-0.5, days - 0.5);
    axisX->setStartValue(-0.5);
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // For 30 days, (30 − 1) % 5 = 4, so labels sit on bars 4, 9, 14, 19, 24 and 29, the last bar
    // always among them. With no days, (−1) % 5 is −1 in C++ and the loop does not run.
    for (int i = (days - 1) % 5; i < days; i += 5)
        axisX->append(report_.perDay[static_cast<size_t>(i)].day.toString(QStringLiteral("M-d")), i);
    // The count axis reaches at least 10, so a few answers a day do not fill the whole height.
    attachCountAxes(chart, series, axisX, std::max(highest, 10));
    DailyChart->setChart(chart);
}
