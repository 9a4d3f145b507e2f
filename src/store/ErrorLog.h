#pragma once
#include <QString>

// A small log of unexpected errors (a failed write, a file that cannot be opened) in the per-user state
// folder, $XDG_STATE_HOME/econlaw/econlaw.log (~/.local/state/econlaw/econlaw.log), each line with its
// time. When the log grows past errorLogLimit() it is moved to econlaw.log.1, replacing the older one.

QString errorLogPath();
qint64 errorLogLimit();
void logUnexpectedError(const QString& what);
