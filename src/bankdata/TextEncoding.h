#pragma once
#include <QByteArray>
#include <QString>

// The encodings a spreadsheet program writes a CSV or text file in: "CSV UTF-8" (with or without a
// byte-order mark), "CSV (逗号分隔)" on a Chinese system and WPS (GB18030, a superset of GBK) and
// "Unicode 文本" (UTF-16 with a byte-order mark).
enum class TextEncoding { Detect, Utf8, Gb18030, Utf16LE, Utf16BE };

// The encoding of the bytes: a byte-order mark decides; else UTF-16 when every other byte of the
// start is zero; else UTF-8 when the bytes are valid UTF-8; else GB18030.
TextEncoding detectTextEncoding(const QByteArray& bytes);

// Decodes the bytes (a byte-order mark is dropped). With Detect, the detected encoding is used and
// stored in *used. Returns false when the bytes are not valid in the encoding, with *problemLine
// the first line that is not.
bool decodeText(const QByteArray& bytes, TextEncoding encoding, QString* text, TextEncoding* used, int* problemLine);

QString encodingName(TextEncoding encoding);                  // "UTF-8", "GB18030", "UTF-16LE" …
TextEncoding encodingFromName(const QString& name, bool* ok);  // utf-8, gbk, gb18030, utf-16 … (any case)
