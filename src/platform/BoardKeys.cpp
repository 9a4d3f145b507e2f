#include "platform/BoardKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

BoardKey boardKeyOf(int key, Qt::KeyboardModifiers modifiers, bool twoRowQuestion)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_A && key <= Qt::Key_E)
        return {BoardKeyAction::Row, key - Qt::Key_A};
    if (key >= Qt::Key_1 && key <= Qt::Key_5)
        return {BoardKeyAction::Row, key - Qt::Key_1};
    if (twoRowQuestion && key == Qt::Key_Y)
        return {BoardKeyAction::Row, 0};
    if (twoRowQuestion && key == Qt::Key_N)
        return {BoardKeyAction::Row, 1};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return {BoardKeyAction::Confirm};
    case Qt::Key_Right:
    case Qt::Key_PageDown: return {BoardKeyAction::Next};
    case Qt::Key_Left:
    case Qt::Key_PageUp: return {BoardKeyAction::Previous};
    case Qt::Key_Space: return {BoardKeyAction::NextAfterJudgment};
    default: return {};
    }
}

QString keyHint(BoardKeyAction action, int row)
{
    switch (action) {
    case BoardKeyAction::Row: {
        QString hint = QStringLiteral("快捷键：%1 或 %2").arg(QChar(u'A' + row)).arg(row + 1);
        if (row == 0)
            hint += QStringLiteral("（判断题也可按 Y）");
        else if (row == 1)
            hint += QStringLiteral("（判断题也可按 N）");
        return hint;
    }
    case BoardKeyAction::Confirm: return QStringLiteral("快捷键：Enter");
    case BoardKeyAction::Next: return QStringLiteral("快捷键：→ 或 PageDown");
    case BoardKeyAction::Previous: return QStringLiteral("快捷键：← 或 PageUp");
    case BoardKeyAction::NextAfterJudgment: return QStringLiteral("快捷键：→、PageDown；判题后也可按空格");
    case BoardKeyAction::None: break;
    }
    return {};
}

bool reachableByKey(const QWidget* control) { return control && control->isVisible() && control->isEnabled(); }

namespace {
bool takesTyping(const QObject* watched)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(watched))
        return combo->isEditable();
    if (const auto* edit = qobject_cast<const QTextEdit*>(watched))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(watched))
        return !edit->isReadOnly();
    return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QAbstractSpinBox*>(watched);
}
}

BoardKeyFilter::BoardKeyFilter(QWidget* screen, Handler handler)
    : QObject(screen), screen_(screen), handler_(std::move(handler))
{
    screen->installEventFilter(this);
    for (QWidget* child : screen->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool BoardKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || takesTyping(watched))
        return false;
    // An editable combo box forwards its line edit's keys to itself; both stay with the box.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && takesTyping(widget->parentWidget()))
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != screen_->window())
        return false;
    return handler_(static_cast<const QKeyEvent&>(*event));
}
