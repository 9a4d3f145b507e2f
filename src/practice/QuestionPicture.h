#pragma once
#include <QByteArray>
#include <QString>

class HtmlView;
class QWidget;

// The file every shown question picture is written to, in temporaryFolder().
QString PictureFile();

// Writes the picture's bytes to PictureFile(), replacing what it held. When the program's folder
// cannot be written, the bytes go to a private temporary file of this user instead. Returns the
// path written, or the empty text with *error set when neither could be written.
QString writePictureFile(const QByteArray& bytes, QString* error = nullptr);

// Shows the picture of CurrentSet's current question on the view: a question without one (pic
// Null) hides the view and writes nothing; otherwise the bytes are written out and the view opens
// them, an empty picture as an empty document.
void ShowQuestionPicture(HtmlView* view);

// Answers the view's notifications as the answering boards do: no context menu, "禁止复制" for a
// copy and "禁止剪切" for a cut, each refused. The refusals cover every document the view loads.
void refuseCopyingFrom(HtmlView* view);
