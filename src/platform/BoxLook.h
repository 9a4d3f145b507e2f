#pragma once
#include "platform/Look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// Check boxes and option buttons paint their background in the Button role; these boards fill
// them with a colour of their own, so the role is switched to Window before setBackground().
inline void setBoxBackground(QWidget* box, const QColor& colour)
{
    box->setBackgroundRole(QPalette::Window);
    setBackground(box, colour);
}
