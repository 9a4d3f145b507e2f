// Screen Welcome 「登录」: the splash; gives way to the main board after five seconds or at a click on its picture. See docs/screens.md.
#pragma once
#include "platform/Forms.h"

#include <QTimer>

class ClickableLabel;
class QLabel;

// The splash screen: gives way to the main board after 5 seconds or at a click on its picture.
class Welcome : public Form {
    Q_OBJECT
public:
    Welcome();

    QLabel* Image1 = nullptr;
    ClickableLabel* Image2 = nullptr;
    QTimer* Timer1 = nullptr;

    void onTimerElapsed();
    void onEnterClicked();

signals:
    // The splash has unloaded; the main board comes next.
    void finished();

protected:
    bool mayCloseByFrame() override { return false; }

private:
    void goToMainBoard();
};
