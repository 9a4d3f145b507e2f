#include "select/QuestionBookPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace {
const QString kBodyFamily = QStringLiteral("宋体");
const QString kHeadFamily = QStringLiteral("黑体");

QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// The pages as they fill: where the next block goes, and the page number at each foot.
class PageCursor {
public:
    PageCursor(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter), device_(device)
    {
        width_ = device.width();
        footer_ = device.logicalDpiY() * 0.35;   // a third of an inch for the page number
        bottom_ = device.height() - footer_;
    }

    qreal width() const { return width_; }
    qreal pageHeight() const { return bottom_; }

    bool newPage()
    {
        drawFooter();
        ++page_;
        y_ = 0;
        return device_.newPage();
    }

    // Lays a block out below the last one; a block taller than a page runs on over the next pages.
    bool place(QTextDocument& block, qreal gapBefore)
    {
        const qreal height = block.size().height();
        if (y_ > 0 && y_ + gapBefore + height > bottom_) {
            if (!newPage())
                return false;
        } else if (y_ > 0) {
            y_ += gapBefore;
        }
        qreal drawn = 0;
        while (true) {
            const qreal room = bottom_ - y_;
            painter_.save();
            painter_.translate(0, y_ - drawn);
            block.drawContents(&painter_, QRectF(0, drawn, width_, room));
            painter_.restore();
            if (height - drawn <= room) {
                y_ += height - drawn;
                return true;
            }
            drawn += room;
            if (!newPage())
                return false;
        }
    }

    void finish() { drawFooter(); }

private:
    void drawFooter()
    {
        painter_.save();
        painter_.setFont(QFont(kBodyFamily, 9));
        painter_.setPen(Qt::darkGray);
        painter_.drawText(QRectF(0, bottom_, width_, footer_), Qt::AlignHCenter | Qt::AlignBottom,
                          QStringLiteral("第 %1 页").arg(page_));
        painter_.restore();
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    qreal width_ = 0;
    qreal footer_ = 0;
    qreal bottom_ = 0;
    qreal y_ = 0;
    int page_ = 1;
};

void prepare(QTextDocument& document, QPagedPaintDevice& device, qreal width)
{
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(QFont(kBodyFamily, 11));
    document.setDocumentMargin(0);
    document.setTextWidth(width);
}

QString titleHtml(const BookHeading& heading)
{
    return QStringLiteral("<div style='font-family:%1'><p align=center style='font-size:28pt'><b>%2</b></p><br><br>"
                          "<table cellpadding=6 align=center style='font-size:13pt'>"
                          "<tr><td>题库：</td><td>%3</td></tr>"
                          "<tr><td>选题：</td><td>%4</td></tr>"
                          "<tr><td>题数：</td><td>%5</td></tr>"
                          "<tr><td>日期：</td><td>%6</td></tr></table></div>")
        .arg(kHeadFamily, escaped(heading.title), escaped(heading.bank), escaped(heading.selection),
             QString::number(heading.questionCount), heading.date.toString(QStringLiteral("yyyy年M月d日")));
}

// A picture that is not an image is a page of case material written in HTML: its body goes into
// the book as text.
QString materialBody(const QByteArray& bytes)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString html = QString::fromUtf8(bytes);
    const QRegularExpressionMatch match = body.match(html);
    return match.hasMatch() ? match.captured(1) : html;
}

QString questionHtml(const BookQuestion& q, int number, const QString& pictureHtml)
{
    QString html = QStringLiteral("<p style='font-family:%1'><b>%2．【%3】</b>　<span style='color:#555555'>%4　试题号%5%6</span></p>")
                       .arg(kHeadFamily, QString::number(number), escaped(q.typeName), escaped(q.chapter),
                            QString::number(q.id), q.marked ? QStringLiteral("　★已标记") : QString());
    // Above the text, as the boards show it: a case's text refers to "the material above".
    html += pictureHtml;
    html += QStringLiteral("<p>%1</p>").arg(escaped(q.text));
    for (int i = 0; i < 5; ++i)
        if (!q.options[static_cast<size_t>(i)].isEmpty())
            html += QStringLiteral("<p style='margin-left:12px'>%1、%2</p>").arg(QChar(u'A' + i)).arg(escaped(q.options[static_cast<size_t>(i)]));
    html += QStringLiteral("<p><b>正确答案：%1</b>　　已做 %2 次，做对 %3 次</p>").arg(escaped(q.answer)).arg(q.done).arg(q.right);
    if (!q.explanation.isEmpty())
        html += QStringLiteral("<p style='color:#203060'>解析：%1</p>").arg(escaped(q.explanation));
    return html;
}
}

BookOutcome printQuestionBook(QPagedPaintDevice& device, const BookHeading& heading, QuestionBookReader& questions,
                              const BookProgress& progress, QString* error)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 12),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("无法开始输出（文件不能写入，或打印机不可用）");
        return BookOutcome::Failed;
    }
    PageCursor pages(painter, device);
    // Picture widths in the document's pixels (96 to the inch), at most the text's width.
    const int textWidthPx = int(pages.width() * 96.0 / device.logicalDpiX());

    QTextDocument title;
    prepare(title, device, pages.width());
    title.setHtml(titleHtml(heading));
    bool ok = pages.place(title, 0);

    const int total = questions.count();
    int written = 0;
    BookQuestion question;
    if (ok && total > 0)
        ok = pages.newPage();
    while (ok && questions.next(&question)) {
        QTextDocument block;
        prepare(block, device, pages.width());
        QString pictureHtml;
        if (!question.picture.isEmpty()) {
            QImage picture;
            if (picture.loadFromData(question.picture)) {
                block.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("book-picture")), picture);
                pictureHtml = QStringLiteral("<p><img src='book-picture' width=%1></p>").arg(qMin(picture.width(), textWidthPx));
            } else {
                pictureHtml = QStringLiteral("<table width='100%' border=1 cellpadding=6 cellspacing=0 style='border-collapse:collapse'>"
                                             "<tr><td bgcolor='#fffdf3'>%1</td></tr></table>").arg(materialBody(question.picture));
            }
        }
        block.setHtml(questionHtml(question, written + 1, pictureHtml));
        ok = pages.place(block, device.logicalDpiY() * 0.18);
        ++written;
        if (ok && progress && !progress(written, total)) {
            pages.finish();
            painter.end();
            return BookOutcome::Cancelled;
        }
    }
    pages.finish();
    const bool ended = painter.end();
    if (!ok || !ended) {
        if (error)
            *error = QStringLiteral("输出中断：无法开始新的一页");
        return BookOutcome::Failed;
    }
    return BookOutcome::Written;
}
