#include "platform/Forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

Form::Form(QWidget* parent) : QWidget(parent), design_(this) { setAttribute(Qt::WA_DeleteOnClose, false); }

Form::~Form() { forms().forget(this); }

void Form::unload()
{
    if (unloading_)
        return;
    unloading_ = true;
    onUnload();
    hide();
    forms().forget(this);
    deleteLater();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    if (!mayCloseByFrame()) {
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

void Form::setFixedDesignSize(double widthTwips, double heightTwips)
{
    setFixedSize(DesignLayout::pxSize(widthTwips, heightTwips));
    centreOnScreen();
}

void Form::setResizableDesign(double widthTwips, double heightTwips, double logicalWidth, double logicalHeight)
{
    design_.setLogicalSpace(logicalWidth, logicalHeight);
    resize(DesignLayout::pxSize(widthTwips, heightTwips));
    centreOnScreen();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (design_.hasLogicalSpace() && !isMinimized())
        onResize();
}

void Form::onResize() { design_.restoreDesign(); }

void Form::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormRegistry::forget(Form* form)
{
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second == form)
            it = loaded_.erase(it);
        else
            ++it;
    }
}

void FormRegistry::unloadAll()
{
    for (Form* form : loaded())
        form->unload();
    loaded_.clear();
}

std::vector<Form*> FormRegistry::loaded() const
{
    std::vector<Form*> result;
    for (const auto& [type, form] : loaded_)
        if (form && !form->isUnloading())
            result.push_back(form.data());
    return result;
}

FormRegistry& forms()
{
    static FormRegistry registry;
    return registry;
}
