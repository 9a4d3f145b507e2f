#pragma once
#include "core/RunState.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <memory>

class Form;
class QLineEdit;
class QPushButton;
class QThread;
class QuestionSearchIndex;
class SearchHitsDialog;

// The strip of the chapter selector below its mark labels: "今日复习（N）", which practises the
// questions of the bank due for review now, and the search box with "查找试题", whose hits open in a
// small window that can practise them. The search index is prepared on a worker thread with its own
// connection as soon as the selector loads, so the screen never waits for it.
class StudyStrip : public QObject {
    Q_OBJECT
public:
    // chapterCaptions: the captions of chapters 1, 2, … of the bank, for the hits.
    StudyStrip(Form* selector, const QStringList& chapterCaptions);
    ~StudyStrip() override;

    // Counts the due questions again and shows the count on the button.
    void refreshDueCount();
    int dueCount() const { return dueCount_; }
    bool searchReady() const { return index_ != nullptr; }
    SearchHitsDialog* hitsDialog() const;

    void onReviewClicked();
    void onSearchClicked();

    QPushButton* reviewButton = nullptr;
    QLineEdit* searchBox = nullptr;
    QPushButton* searchButton = nullptr;

signals:
    // A practice of the questions picked; the selector passes it on as its own practice request.
    void practiceRequested(const SetSelection& start);
    // The search index is ready (or could not be prepared).
    void searchPrepared();

private:
    void startPreparing();
    void onIndexReady(std::shared_ptr<const QuestionSearchIndex> index, const QString& error);
    void practisePicked(const QList<int>& ids, const QString& label);

    Form* selector_;
    QStringList chapterCaptions_;
    int dueCount_ = 0;
    std::shared_ptr<const QuestionSearchIndex> index_;
    QString indexError_;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QPointer<SearchHitsDialog> hits_;
};
