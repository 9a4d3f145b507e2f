#pragma once
#include <QString>

// The main board's load: opens score.dat, reads the settings row into the run state (times, counts,
// marks, deduction, colours and the unscrambled display texts), closes it, and builds the keys.
// Returns false with a message naming the file when the row cannot be read; the run state then
// keeps what it held.
bool loadSettingsIntoRunState(QString* error);

// The computer's name as the captions show it, "(未知)" when it cannot be read.
QString ReadComputerName();
