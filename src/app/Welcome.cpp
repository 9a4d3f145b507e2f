#include "app/Welcome.h"

#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"

#include <QPalette>

Welcome::Welcome()
{
    setObjectName(QStringLiteral("Welcome"));
    setWindowTitle(QStringLiteral("登录"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setFixedDesignSize(7125, 5910);

    QPalette palette;
    palette.setBrush(QPalette::Window, splashBackground(size()));
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    design().place(Image1, 1080, 1680, 5055, 1530);
    Image1->setPixmap(splashTitlePicture(Image1->size()));

    Image2 = new ClickableLabel(this, true);
    Image2->setObjectName(QStringLiteral("Image2"));
    design().place(Image2, 2835, 3960, 1440, 720);
    Image2->setPixmap(splashEnterPicture(Image2->size()));
    connect(Image2, &ClickableLabel::clicked, this, &Welcome::onEnterClicked);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &Welcome::onTimerElapsed);
    Timer1->start();
}

void Welcome::onTimerElapsed() { goToMainBoard(); }
void Welcome::onEnterClicked() { goToMainBoard(); }

void Welcome::goToMainBoard()
{
    if (isUnloading())
        return;
    Timer1->stop();
    unload();
    emit finished();
}
