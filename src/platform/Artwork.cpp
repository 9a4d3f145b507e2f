/*
 * Paints the program's pictures in code with QPainter: the splash background, title plate and
 * enter button, the board background, a back arrow and a calculator icon. The three splash
 * pictures go through cachedArtwork, which keeps one PNG per name, size and revision in the folder
 * set by setArtworkCacheFolder. It paints afresh when no folder is set, or when the file is
 * missing or of another size. The other three pictures are painted at every call. paintEmblem is
 * shared by the splash and board backgrounds; it draws in a 100-unit box scaled to its target, so
 * it fits any size.
 */
#include "platform/Artwork.h"

#include "platform/Look.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A pair of scales over an open book: the emblem of the subject.
void paintEmblem(QPainter& p, const QRectF& box, const QColor& ink)
{
    // save and restore bracket the translate and scale, so the caller's painter comes back
    // unchanged.
    p.save();
    p.translate(box.center());
    // The coordinates below assume a 100 by 100 box centred on 0,0. A 110 pixel box gives s = 1.1,
    // and the 3.2 pen is scaled with it, to about 3.5 pixels.
    const double s = std::min(box.width(), box.height()) / 100.0;
    p.scale(s, s);
    QPen pen(ink, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Book.
    QPainterPath book;
    book.moveTo(-44, 30);
    book.cubicTo(-28, 22, -10, 22, 0, 32);
    book.cubicTo(10, 22, 28, 22, 44, 30);
    book.lineTo(44, 42);
    book.cubicTo(28, 34, 10, 34, 0, 44);
    book.cubicTo(-10, 34, -28, 34, -44, 42);
    book.closeSubpath();
    // The book is filled with a much lighter ink. The brush is reset right after, so the later
    // lines and the ellipse stay unfilled.
    p.setBrush(ink.lighter(185));
    p.drawPath(book);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0, 32), QPointF(0, 44));
    // Scales.
    p.drawLine(QPointF(0, 22), QPointF(0, -38));
    p.drawLine(QPointF(-34, -28), QPointF(34, -28));
    p.drawEllipse(QPointF(0, -41), 3.5, 3.5);
    // Each pan hangs from one end of the beam, at x = −34 or 34, by two cords to a bowl 30 units
    // wide.
    for (int side : {-1, 1}) {
        const double x = side * 34;
        p.drawLine(QPointF(x, -28), QPointF(x - 12, -4));
        p.drawLine(QPointF(x, -28), QPointF(x + 12, -4));
        QPainterPath pan;
        pan.moveTo(x - 15, -4);
        pan.quadTo(x, 10, x + 15, -4);
        pan.closeSubpath();
        p.setBrush(ink.lighter(160));
        p.drawPath(pan);
        p.setBrush(Qt::NoBrush);
    }
    p.drawLine(QPointF(-14, 22), QPointF(14, 22));
    p.restore();
}

// A function-local static holds the folder. It stays empty until setArtworkCacheFolder is called,
// and empty means no caching.
QString& artworkCacheFolder()
{
    static QString folder;
    return folder;
}

// Raise when a cached picture's painting changes, so that older copies are painted anew.
constexpr int kArtworkRevision = 2;

template <typename Paint>
QPixmap cachedArtwork(const char* name, QSize size, Paint paint)
{
    const QString& folder = artworkCacheFolder();
    // Without a folder, the picture is painted at every call and nothing is written.
    if (folder.isEmpty())
        return paint();
    // E.g. splash-title at 400x120 gives splash-title-400x120-r2.png, so a new size or revision
    // never reads an old file.
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2x%3-r%4.png")
                                                    .arg(QLatin1String(name))
                                                    .arg(size.width())
                                                    .arg(size.height())
                                                    .arg(kArtworkRevision));
    QPixmap kept;
    // A file that fails to load, or has another size, is painted anew and written over.
    if (kept.load(path, "PNG") && kept.size() == size)
        return kept;
    QPixmap painted = paint();
    // Written beside and renamed, so that a copy killed half-way is never read back.
    if (QDir().mkpath(folder)) {
        // QFile::rename does not replace an existing file, so if it fails the part file is removed
        // and any old copy stays. The painted picture is returned whether or not it was written.
        const QString partial = path + QStringLiteral(".part");
        // Stored uncompressed: read back at every start, where inflating would cost more than the disk.
        if (painted.save(partial, "PNG", 100))
            QFile::rename(partial, path) || QFile::remove(partial);
    }
    return painted;
}

}  // namespace

// Affects later calls only; pictures already returned are not painted again.
void setArtworkCacheFolder(const QString& folder) { artworkCacheFolder() = folder; }

static QPixmap paintSplashBackground(QSize size)
{
    // The pixmap is not cleared first, because the gradient fillRect covers every pixel.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    sky.setColorAt(1, QColor(0x7f, 0xb8, 0xe8));
    p.fillRect(pixmap.rect(), sky);
    // Soft rings behind the emblem.
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 28), 2));
        p.drawEllipse(QPointF(size.width() * 0.5, size.height() * 0.2), 40.0 + i * 26, 40.0 + i * 26);
    }
    paintEmblem(p, QRectF(size.width() * 0.5 - 55, size.height() * 0.2 - 55, 110, 110), QColor(0xff, 0xf4, 0xd6));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(designFont(QStringLiteral("宋体"), 9));
    p.drawText(QRectF(0, size.height() - 28, size.width(), 20), Qt::AlignCenter, QStringLiteral("勤思软件工作室 出品"));
    return pixmap;
}

static QPixmap paintSplashTitlePicture(QSize size)
{
    QPixmap pixmap(size);
    // Filled transparent, so the corners outside the rounded plate show what lies beneath.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    // Inset by 2, so the 2-pixel border is not clipped at the edge.
    plate.addRoundedRect(QRectF(pixmap.rect()).adjusted(2, 2, -2, -2), 14, 14);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(255, 252, 240, 235));
    fill.setColorAt(1, QColor(246, 230, 190, 235));
    p.fillPath(plate, fill);
    p.setPen(QPen(QColor(0xb0, 0x7d, 0x2a), 2));
    p.drawPath(plate);
    p.setPen(QColor(0x8a, 0x1c, 0x1c));
    p.setFont(designFont(QStringLiteral("楷体"), 26, true));
    // The title takes the upper 62% and the subtitle the band from 60% to 96%, so the two boxes
    // overlap slightly.
    p.drawText(QRectF(0, 4, size.width(), size.height() * 0.62), Qt::AlignCenter, QStringLiteral("经济法基础"));
    p.setPen(QColor(0x3a, 0x3a, 0x3a));
    p.setFont(designFont(QStringLiteral("宋体"), 11));
    p.drawText(QRectF(0, size.height() * 0.6, size.width(), size.height() * 0.36), Qt::AlignCenter,
               QStringLiteral("章节练习 · 章节测试 · 全真模拟"));
    return pixmap;
}

static QPixmap paintSplashEnterPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath button;
    // A corner radius of half the inset height makes both ends fully round; e.g. a height of 40
    // gives radius 18 on a rectangle 36 high.
    button.addRoundedRect(QRectF(pixmap.rect()).adjusted(2, 2, -2, -2), size.height() / 2.0 - 2, size.height() / 2.0 - 2);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(0xff, 0xc8, 0x4a));
    fill.setColorAt(1, QColor(0xe0, 0x8a, 0x12));
    p.fillPath(button, fill);
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.drawPath(button);
    p.setPen(Qt::white);
    p.setFont(designFont(QStringLiteral("黑体"), 13, true));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("进  入"));
    return pixmap;
}

QPixmap splashBackground(QSize size)
{
    return cachedArtwork("splash-background", size, [size] { return paintSplashBackground(size); });
}

QPixmap splashTitlePicture(QSize size)
{
    return cachedArtwork("splash-title", size, [size] { return paintSplashTitlePicture(size); });
}

QPixmap splashEnterPicture(QSize size)
{
    return cachedArtwork("splash-enter", size, [size] { return paintSplashEnterPicture(size); });
}

QPixmap boardBackground(QSize size, const QColor& base)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, base.lighter(108));
    fill.setColorAt(1, base.darker(104));
    p.fillRect(pixmap.rect(), fill);
    // Faint ruled lines, as on an exercise book.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // Lines every 24 pixels, starting at y = 24 so none lies on the top edge; the vertical line at
    // x = 36 marks a margin.
    for (int y = 24; y < size.height(); y += 24)
        p.drawLine(0, y, size.width(), y);
    p.setPen(QPen(QColor(0, 0, 0, 18), 1));
    p.drawLine(36, 0, 36, size.height());
    // A faint emblem in the lower left corner.
    p.setOpacity(0.18);
    // The box side is 36% of the height, placed at 3% of the width and 30% of the height, so the
    // emblem keeps its shape whatever the width.
    paintEmblem(p, QRectF(size.width() * 0.03, size.height() * 0.3, size.height() * 0.36, size.height() * 0.36),
                QColor(0x1d, 0x4e, 0x89));
    return pixmap;
}

QPixmap backArrowPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5, so the white 1.5 outline, which is centred on the edge, stays inside the
    // pixmap.
    const QRectF r = QRectF(pixmap.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QRadialGradient fill(r.center(), r.width() / 2);
    fill.setColorAt(0, QColor(0x6c, 0xc0, 0x6c));
    fill.setColorAt(1, QColor(0x2e, 0x7d, 0x32));
    p.setBrush(fill);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(r);
    QPainterPath arrow;
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    // The tip sits at 22% of the width and the shaft ends at 78%. The head spans 24% to 76% of the
    // height, and the shaft 40% to 60%.
    arrow.moveTo(x + w * 0.22, y + h * 0.5);
    arrow.lineTo(x + w * 0.5, y + h * 0.24);
    arrow.lineTo(x + w * 0.5, y + h * 0.4);
    arrow.lineTo(x + w * 0.78, y + h * 0.4);
    arrow.lineTo(x + w * 0.78, y + h * 0.6);
    arrow.lineTo(x + w * 0.5, y + h * 0.6);
    arrow.lineTo(x + w * 0.5, y + h * 0.76);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPath(arrow);
    return pixmap;
}

QPixmap calculatorPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The body fits the smaller side less 4 and is 0.8 as wide as it is tall; e.g. 32 by 32 gives
    // side 28 and a centred body of 22.4 by 28.
    const double side = std::min(size.width(), size.height()) - 4.0;
    const QRectF body((size.width() - side * 0.8) / 2, (size.height() - side) / 2, side * 0.8, side);
    p.setBrush(QColor(0x45, 0x4f, 0x5c));
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(0xc9, 0xe4, 0xc0));
    // The screen keeps 12% margins at each side and spans 8% to 32% of the body height.
    const QRectF screen = body.adjusted(body.width() * 0.12, body.height() * 0.08, -body.width() * 0.12, -body.height() * 0.68);
    p.drawRect(screen);
    p.setPen(Qt::NoPen);
    // The keys fill a 3 by 3 grid from 40% to 92% of the body height, each cell shrunk by 1 on
    // every side; only the bottom-right key is orange.
    const double top = body.top() + body.height() * 0.4;
    const double keyW = body.width() * 0.76 / 3, keyH = body.height() * 0.52 / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(row == 2 && col == 2 ? QColor(0xf0, 0x90, 0x30) : QColor(0xee, 0xee, 0xee));
            p.drawRoundedRect(QRectF(body.left() + body.width() * 0.12 + col * keyW + 1, top + row * keyH + 1, keyW - 2, keyH - 2), 1.5, 1.5);
        }
    return pixmap;
}
