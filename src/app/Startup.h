#pragma once
#include <QString>

// Checks made before the first screen: both data files exist, are databases of this program and
// hold a settings row. Returns the empty text when they do, else a message naming the file. Nothing
// is created or written.
QString checkDataFiles();

// The lock that keeps a second copy of the program from working on the same data folder.
class QLockFile;
bool acquireSingleInstance(QLockFile** lock);

// Names the application. No display name is set: the platform would append it to every window
// caption, and the captions are the screens' own texts.
void applyApplicationIdentity();
