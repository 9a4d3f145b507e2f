// Writes the program's icon, econlaw.svg and econlaw-SIZE.png for each SIZE given, from one drawing
// on a 64-unit square: a red tile, an open book and a balance above it.
//   econlaw-icon OUTDIR SIZE...
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <vector>

namespace {
// One primitive of the icon, in the 64-unit coordinates that both the SVG and PNG writers share;
// which entries of points are read depends on kind.
struct Shape {
    enum Kind { Tile, Polygon, Line, Disc } kind;
    QString colour;
    std::vector<QPointF> points;   // Tile: top-left and size; Disc: centre and (radius, 0); Line: ends
    double width = 0;              // stroke width of a Line, corner radius of a Tile
};

// Shapes are painted in list order, so later ones cover earlier ones: the tile comes first as
// background, and the disc follows the post so it caps the post's top end at (32, 10).
std::vector<Shape> drawing()
{
    const QString paper = QStringLiteral("#fdf6e3");
    const QString gold = QStringLiteral("#f2c14e");
    return {
        {Shape::Tile, QStringLiteral("#b03a2e"), {{2, 2}, {60, 60}}, 12},
        {Shape::Polygon, paper, {{8, 40}, {31, 44}, {31, 56}, {8, 52}}},
        {Shape::Polygon, paper, {{33, 44}, {56, 40}, {56, 52}, {33, 56}}},
        {Shape::Line, gold, {{32, 10}, {32, 38}}, 3},
        {Shape::Line, gold, {{14, 16}, {50, 16}}, 3},
        {Shape::Line, gold, {{14, 16}, {9, 28}}, 1.5},
        {Shape::Line, gold, {{14, 16}, {19, 28}}, 1.5},
        {Shape::Line, gold, {{50, 16}, {45, 28}}, 1.5},
        {Shape::Line, gold, {{50, 16}, {55, 28}}, 1.5},
        {Shape::Polygon, gold, {{8, 28}, {20, 28}, {17, 32}, {11, 32}}},
        {Shape::Polygon, gold, {{44, 28}, {56, 28}, {53, 32}, {47, 32}}},
        {Shape::Disc, gold, {{32, 10}, {3.5, 0}}},
        {Shape::Polygon, gold, {{26, 40}, {38, 40}, {35, 37}, {29, 37}}},
    };
}

// Six significant digits in shortest form, so 60 is written as "60" and 3.5 as "3.5", with no
// trailing zeros in the SVG.
QString number(double value) { return QString::number(value, 'g', 6); }

QByteArray svg()
{
    // The viewBox matches the 64-unit drawing, so the SVG scales exactly as png() does.
    QString text = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n");
    for (const Shape& shape : drawing()) {
        const auto& p = shape.points;
        switch (shape.kind) {
        case Shape::Tile:
            // The second point is read as width and height, not as a corner; only rx is written,
            // and SVG then uses it for ry as well.
            text += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                        .arg(number(p[0].x()), number(p[0].y()), number(p[1].x()), number(p[1].y()), number(shape.width), shape.colour);
            break;
        case Shape::Polygon: {
            QStringList corners;
            for (const QPointF& point : p)
                corners << number(point.x()) + QLatin1Char(',') + number(point.y());
            // Corners are written as "x,y" pairs separated by spaces.
            text += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(corners.join(QLatin1Char(' ')), shape.colour);
            break;
        }
        case Shape::Line:
            // A round linecap matches the Qt::RoundCap pen in png(), so both outputs end their
            // strokes alike.
            text += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" stroke-linecap=\"round\"/>\n")
                        .arg(number(p[0].x()), number(p[0].y()), number(p[1].x()), number(p[1].y()), shape.colour, number(shape.width));
            break;
        case Shape::Disc:
            text += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                        .arg(number(p[0].x()), number(p[0].y()), number(p[1].x()), shape.colour);
            break;
        }
    }
    text += QStringLiteral("</svg>\n");
    return text.toUtf8();
}

QImage png(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The buffer starts uninitialised; clearing it leaves the corners outside the rounded tile
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales drawing units to pixels; for size 32 the factor is 0.5, so the 60-unit tile covers 30
    // pixels and stroke widths halve too.
    painter.scale(size / 64.0, size / 64.0);
    for (const Shape& shape : drawing()) {
        const auto& p = shape.points;
        const QColor colour(shape.colour);
        switch (shape.kind) {
        case Shape::Tile: {
            QPainterPath path;
            path.addRoundedRect(QRectF(p[0], QSizeF(p[1].x(), p[1].y())), shape.width, shape.width);
            painter.fillPath(path, colour);
            break;
        }
        case Shape::Polygon:
            // A preceding Line leaves a gold pen set; without NoPen the polygon would get a
            // stroked outline.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPolygon(QPolygonF(QList<QPointF>(p.begin(), p.end())));
            break;
        case Shape::Line:
            painter.setPen(QPen(colour, shape.width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(p[0], p[1]);
            break;
        case Shape::Disc:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            // Equal radii from the second point's x give a circle centred on the first point.
            painter.drawEllipse(p[0], p[1].x(), p[1].x());
            break;
        }
    }
    return image;
}
}

int main(int argc, char* argv[])
{
    // Must be set before QGuiApplication is built, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    // Needs OUTDIR and at least one size; a usage error exits with 2, write failures with 1.
    if (args.size() < 2) {
        std::fputs("usage: econlaw-icon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QDir out(args[0]);
    // The mkpath result is ignored; if the directory cannot be made, the open below fails and the
    // tool returns 1.
    QDir().mkpath(out.path());
    QFile file(out.filePath(QStringLiteral("econlaw.svg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(svg()) < 0)
        return 1;
    for (const QString& size : args.mid(1)) {
        // The file name uses the size text exactly as given, so "48" gives econlaw-48.png; the
        // first failed save stops the run, keeping files already written.
        if (!png(size.toInt()).save(out.filePath(QStringLiteral("econlaw-%1.png").arg(size))))
            return 1;
    }
    return 0;
}
