#include "app/FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then) : then_(std::move(then))
    {
        window->installEventFilter(this);
        // A window closed before it was ever painted still lets the start go on.
        connect(window, &QObject::destroyed, this, &FirstPaintWatch::fire);
    }

    void fire()
    {
        if (fired_)
            return;
        fired_ = true;
        // Posted, so that it runs after the paint it follows has been drawn.
        QTimer::singleShot(0, [then = then_] { then(); });
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            fire();
        return false;
    }

private:
    std::function<void()> then_;
    bool fired_ = false;
};
}

void afterFirstPaint(QWidget* window, std::function<void()> then, int latestMs)
{
    QPointer<FirstPaintWatch> watch = new FirstPaintWatch(window, std::move(then));
    QTimer::singleShot(latestMs, [watch] {
        if (watch)
            watch->fire();
    });
}
