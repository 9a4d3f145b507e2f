#pragma once
#include <QString>
#include <QStringList>

// The module that plays the answer sounds (econlaw_sound), loaded on the first sound. It stands
// beside the program in the build and in LIBDIR/econlaw when installed.

// The function the module exports: plays the WAV file whose path is given as UTF-16.
using PlayWavFunction = void (*)(const char16_t* path, int length);
#define ECONLAW_PLAY_WAV_SYMBOL "econlawPlayWav"

// Where the module is looked for, in order.
QStringList soundModuleFolders();
