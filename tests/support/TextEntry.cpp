#include "support/TextEntry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <memory>

void enterText(QLineEdit* box, const QString& text, TextEntryWay way)
{
    box->setFocus();
    box->end(false);
    switch (way) {
    case TextEntryWay::MenuPaste: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (QString(action->text()).remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")))
                paste = action;
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        return;
    }
    case TextEntryWay::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF end(box->width() - 2, box->height() / 2.0);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        return;
    }
    }
}

QString nameOfWay(TextEntryWay way)
{
    switch (way) {
    case TextEntryWay::MenuPaste: return QStringLiteral("menu paste");
    case TextEntryWay::Drop: return QStringLiteral("drop");
    }
    return {};
}
