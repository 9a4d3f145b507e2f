#pragma once
#include <QPixmap>
#include <QSize>

// The program's own pictures, painted in code: splash, main board, selector backgrounds, the back
// arrow and the calculator icon.
//
// The splash pictures carry Chinese text: painting them loads several CJK font faces, the longest
// step of a cold start. Once a folder is set, each is painted once and kept there as a PNG, read
// back on later starts (the folder is a cache: anything in it may be deleted).
void setArtworkCacheFolder(const QString& folder);
QPixmap splashBackground(QSize size);
QPixmap splashTitlePicture(QSize size);     // the title plate on the splash
QPixmap splashEnterPicture(QSize size);     // the clickable "enter" plate
QPixmap boardBackground(QSize size, const QColor& base);
QPixmap backArrowPicture(QSize size);
QPixmap calculatorPicture(QSize size);
