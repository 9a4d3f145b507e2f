#pragma once
#include <QColor>

// Colours are kept as 32-bit integers with red in the lowest byte, green in the next and blue in
// the third (255 is pure red).
inline QColor fromColourValue(quint32 value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

inline quint32 toColourValue(const QColor& colour)
{
    return static_cast<quint32>(colour.red()) | (static_cast<quint32>(colour.green()) << 8)
        | (static_cast<quint32>(colour.blue()) << 16);
}

// "#RRGGBB" written the usual way round.
inline QColor rgb(quint32 rrggbb) { return QColor::fromRgb(rrggbb); }
