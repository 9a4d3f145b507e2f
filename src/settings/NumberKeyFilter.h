#pragma once
#include <QObject>

// Keeps a box to the keys its number may contain: digits and Backspace, and for decimal boxes one
// point. Other typed characters are dropped silently; a second point is dropped with a beep.
// Keys that type nothing (arrows, Delete, Tab) pass.
class NumberKeyFilter : public QObject {
    Q_OBJECT
public:
    enum class Kind { WholeNumber, Decimal };
    NumberKeyFilter(Kind kind, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind kind_;
};
