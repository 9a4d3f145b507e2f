#pragma once
#include "core/QuestionSearch.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The hits of "查找试题": how many questions hold the words, each with its chapter, type and the
// first line of its text, and "练习这些试题". While the search index is still being prepared it says
// so with a busy bar and shows the hits once it is ready.
class SearchHitsDialog : public QDialog {
    Q_OBJECT
public:
    SearchHitsDialog(const QStringList& chapterCaptions, QWidget* parent);

    // The search is waiting for the index.
    void showPreparing(const QString& typed);
    // The hits of the typed words.
    void showHits(const QString& typed, const std::vector<SearchHit>& hits);
    // The index could not be prepared.
    void showUnavailable(const QString& error);

    QString typed() const { return typed_; }
    const std::vector<SearchHit>& hits() const { return hits_; }

    QLabel* summary = nullptr;
    QProgressBar* busy = nullptr;
    QTreeWidget* hitList = nullptr;
    QPushButton* practiseButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The most rows the list shows; the practice takes every hit.
    static constexpr int kShownRows = 500;

signals:
    void practiseRequested();

private:
    QStringList chapterCaptions_;
    QString typed_;
    std::vector<SearchHit> hits_;
};
