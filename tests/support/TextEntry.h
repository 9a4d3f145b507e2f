#pragma once
#include <QString>

class QLineEdit;

// The ways text reaches a box besides the keys (which the boxes' key filters see), as a learner
// would use them.
enum class TextEntryWay { MenuPaste, Drop };

// Puts the text on the clipboard (or into the dragged data) and enters it into the box that way, at
// the end of the box's text.
void enterText(QLineEdit* box, const QString& text, TextEntryWay way);

QString nameOfWay(TextEntryWay way);
