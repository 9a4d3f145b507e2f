#pragma once
#include <functional>

// The main of a benchmark program with screens: an offscreen application (unless QT_QPA_PLATFORM
// says otherwise) with the program's font substitutions, every benchmark asked for on the command
// line, then `cleanUp` and the screens and question connection closed.
int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {});
