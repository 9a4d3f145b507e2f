#include "select/StudyStrip.h"

#include "core/ChosenSet.h"
#include "core/QuestionSearch.h"
#include "core/ReviewSchedule.h"
#include "core/RunState.h"
#include "platform/ColourValue.h"
#include "platform/Forms.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "select/SearchHitsDialog.h"
#include "store/ProgramFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace {
// The strip's place on the selector (twips): the left part of the row below the mark labels.
constexpr double kTop = 7680;
constexpr double kHeight = 435;

QString reviewCaption(int due) { return QStringLiteral("今日复习（%1）").arg(due); }
}

StudyStrip::StudyStrip(Form* selector, const QStringList& chapterCaptions)
    : QObject(selector), selector_(selector), chapterCaptions_(chapterCaptions)
{
    const QFont font = designFont(QStringLiteral("宋体"), 10.5);
    reviewButton = new QPushButton(selector);
    reviewButton->setObjectName(QStringLiteral("ReviewButton"));
    reviewButton->setFont(font);
    reviewButton->setToolTip(QStringLiteral("练习此题库中按记忆规律今天该复习的试题（答过的题才会到期）"));
    setButtonColour(reviewButton, fromColourValue(0x80FF80));
    selector->design().place(reviewButton, 120, kTop, 1935, kHeight);

    searchBox = new QLineEdit(selector);
    searchBox->setObjectName(QStringLiteral("SearchBox"));
    searchBox->setFont(font);
    searchBox->setPlaceholderText(QStringLiteral("输入要查找的词"));
    searchBox->setToolTip(QStringLiteral("查找题目、选项或解析中含有这些词的试题，多个词用空格隔开"));
    searchBox->setClearButtonEnabled(true);
    searchBox->setMaxLength(200);
    selector->design().place(searchBox, 2160, kTop, 2220, kHeight);

    searchButton = new QPushButton(QStringLiteral("查找试题"), selector);
    searchButton->setObjectName(QStringLiteral("SearchButton"));
    searchButton->setFont(font);
    setButtonColour(searchButton, fromColourValue(0x80FF80));
    selector->design().place(searchButton, 4440, kTop, 1260, kHeight);

    connect(reviewButton, &QPushButton::clicked, this, &StudyStrip::onReviewClicked);
    connect(searchButton, &QPushButton::clicked, this, &StudyStrip::onSearchClicked);
    connect(searchBox, &QLineEdit::returnPressed, this, &StudyStrip::onSearchClicked);

    refreshDueCount();
    startPreparing();
}

StudyStrip::~StudyStrip()
{
    if (worker_) {
        cancel_->store(true);
        worker_->wait();
        delete worker_;
    }
}

SearchHitsDialog* StudyStrip::hitsDialog() const { return hits_; }

void StudyStrip::refreshDueCount()
{
    const RunState& state = runState();
    dueCount_ = countDueQuestions(state.QuestionDb, state.CurrentBankTable, reviewClock());
    reviewButton->setText(reviewCaption(dueCount_));
}

void StudyStrip::startPreparing()
{
    const RunState& state = runState();
    const QString path = questionDbPath();
    const QString table = state.CurrentBankTable;
    index_ = keptSearchIndex(path, table);
    if (index_)
        return;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const quint64 generation = bankTextsGeneration();
    const QString questionKey = state.QuestionKey;
    const QString explanationKey = state.ExplanationKey;
    const auto cancel = cancel_;
    worker_ = QThread::create([this, path, table, questionKey, explanationKey, cancel, generation] {
        QString error;
        std::shared_ptr<const QuestionSearchIndex> index =
            QuestionSearchIndex::build(path, table, questionKey, explanationKey, &error, cancel.get());
        if (cancel->load())
            return;
        // Delivered on the screen's thread; dropped with the strip if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, index, error, path, table, generation] {
                keepSearchIndex(path, table, generation, index);
                onIndexReady(index, error);
            },
            Qt::QueuedConnection);
    });
    worker_->start(QThread::LowPriority);
}

void StudyStrip::onIndexReady(std::shared_ptr<const QuestionSearchIndex> index, const QString& error)
{
    index_ = std::move(index);
    indexError_ = index_ ? QString() : (error.isEmpty() ? QStringLiteral("题库无法读取") : error);
    if (hits_) {
        if (index_)
            hits_->showHits(hits_->typed(), index_->find(hits_->typed()));
        else
            hits_->showUnavailable(indexError_);
    }
    emit searchPrepared();
}

void StudyStrip::onReviewClicked()
{
    const RunState& state = runState();
    QString error;
    const QList<int> due = dueQuestionIds(state.QuestionDb, state.CurrentBankTable, reviewClock(), &error);
    refreshDueCount();
    if (!error.isEmpty()) {
        showOk(QStringLiteral("复习记录无法读取：") + error, state.AppTitle);
        return;
    }
    if (due.isEmpty()) {
        showOk(QStringLiteral("目前没有到期需要复习的试题。答过的题会按记忆规律在该复习时出现在这里。"), state.AppTitle);
        return;
    }
    practisePicked(due, QStringLiteral("今日复习"));
}

void StudyStrip::onSearchClicked()
{
    if (!hits_) {
        hits_ = new SearchHitsDialog(chapterCaptions_, selector_);
        connect(hits_, &SearchHitsDialog::practiseRequested, this, [this] {
            QList<int> ids;
            for (const SearchHit& hit : hits_->hits())
                ids << hit.id;
            practisePicked(ids, QStringLiteral("查找：") + QuestionSearchIndex::searchWords(hits_->typed()).join(QLatin1Char(' ')));
        });
    }
    const QString typed = searchBox->text();
    if (index_)
        hits_->showHits(typed, index_->find(typed));
    else if (!indexError_.isEmpty())
        hits_->showUnavailable(indexError_);
    else
        hits_->showPreparing(typed);
    hits_->show();
    hits_->raise();
}

void StudyStrip::practisePicked(const QList<int>& ids, const QString& label)
{
    const RunState& state = runState();
    SetSelection start;
    QString error;
    if (!pickQuestions(ids, &error) || !planPickedPractice(state.SetTitle + label, label, &start, &error)) {
        showOk(QStringLiteral("试题无法读取：") + error, state.AppTitle);
        return;
    }
    if (start.QuestionCount == 0) {
        showOk(QStringLiteral("题目数量不能为零！"), state.AppTitle);
        return;
    }
    emit practiceRequested(start);
}
