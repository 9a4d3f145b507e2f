#pragma once
#include <QString>

// Settings that live in an optional file beside the program (econlaw.ini), shared by the program and
// the bank tool. Without the file every value is the built-in default.
//
//   [codec]
//   question_key_1 .. question_key_4   the four pieces of the question-text key (14, 16, 16, 16)
//   settings_key                       the key of the scrambled settings texts
//   [platform]
//   calculator                         the program started by the calculator picture

struct LocalSettings {
    QString questionKey;   // the four pieces joined
    QString settingsKey;
    QString calculator;    // empty: the platform default
    QString problem;       // what is wrong with the file (a refused value, an unknown name); empty when nothing is
};

// Reads the file at localSettingsPath(); a missing file gives the defaults.
LocalSettings readLocalSettings();
LocalSettings readLocalSettings(const QString& path);

// The question-text key is built at run time from its four pieces.
QString buildQuestionKey();
QString buildSettingsKey();
