#pragma once
#include "core/QuestionBook.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;

// Lays the question book out on pages of a PDF writer or a printer: a title page (title, bank,
// selection, date, number of questions), then each question with its chapter, type, text, options,
// answer, the learner's counts, mark, explanation and picture; a page number at the foot of every
// page. Text is set in the CJK fonts that stand in for the design's Chinese fonts.

enum class BookOutcome { Written, Cancelled, Failed };

// After each question: how many are laid out of how many. Returning false stops the book.
using BookProgress = std::function<bool(int written, int total)>;

// Sets A4 with the book's margins on the device, then lays the book out. The device is ended
// (its file written) on every outcome; the caller throws a cancelled or failed file away.
BookOutcome printQuestionBook(QPagedPaintDevice& device, const BookHeading& heading, QuestionBookReader& questions,
                              const BookProgress& progress = {}, QString* error = nullptr);
