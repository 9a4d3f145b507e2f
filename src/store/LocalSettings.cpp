#include "store/LocalSettings.h"

#include "store/Codec.h"
#include "store/ProgramFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Built-in values, used when the settings file does not name others.
const char* const kQuestionKeyPieces[4] = {
    "aPert8cmWLQNqB", "vHzEM3huU2kyZCDx", "JV9jwbg6l7Y0OdXI", "FA1niofpsK45GSTR"};
const char* const kSettingsKey = "jkiAphCmznebSD41EoJtBTHY0l28KG5VgxUIL3Oudrf67QXwFv9NMyqcZasRPW";
const int kPieceLengths[4] = {14, 16, 16, 16};
}

LocalSettings readLocalSettings(const QString& path)
{
    LocalSettings result;
    QString pieces[4];
    for (int i = 0; i < 4; ++i)
        pieces[i] = QString::fromLatin1(kQuestionKeyPieces[i]);
    result.settingsKey = QString::fromLatin1(kSettingsKey);

    if (QFileInfo::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        QString filePieces[4];
        bool anyPiece = false;
        for (int i = 0; i < 4; ++i) {
            filePieces[i] = file.value(QStringLiteral("codec/question_key_%1").arg(i + 1)).toString();
            anyPiece = anyPiece || !filePieces[i].isEmpty();
        }
        if (anyPiece) {
            bool lengthsOk = true;
            for (int i = 0; i < 4; ++i)
                lengthsOk = lengthsOk && filePieces[i].size() == kPieceLengths[i];
            const QString joined = filePieces[0] + filePieces[1] + filePieces[2] + filePieces[3];
            if (lengthsOk && isValidCodecKey(joined)) {
                for (int i = 0; i < 4; ++i)
                    pieces[i] = filePieces[i];
            } else {
                result.problem += QStringLiteral("question_key pieces must be 14, 16, 16 and 16 distinct letters and digits; ");
            }
        }
        const QString settingsKey = file.value(QStringLiteral("codec/settings_key")).toString();
        if (!settingsKey.isEmpty()) {
            if (isValidCodecKey(settingsKey))
                result.settingsKey = settingsKey;
            else
                result.problem += QStringLiteral("settings_key must be 62 distinct letters and digits; ");
        }
        result.calculator = file.value(QStringLiteral("platform/calculator")).toString();
        if (file.status() != QSettings::NoError)
            result.problem += QStringLiteral("the file cannot be read as an INI file; ");
        // A misspelt name would otherwise be ignored without a word and its default used.
        const QStringList known = {QStringLiteral("codec/question_key_1"), QStringLiteral("codec/question_key_2"),
                                   QStringLiteral("codec/question_key_3"), QStringLiteral("codec/question_key_4"),
                                   QStringLiteral("codec/settings_key"), QStringLiteral("platform/calculator")};
        for (const QString& key : file.allKeys())
            if (!known.contains(key))
                result.problem += QStringLiteral("unknown setting \"%1\"; ").arg(key);
    }
    if (result.problem.endsWith(QStringLiteral("; ")))
        result.problem.chop(2);
    result.questionKey = pieces[0] + pieces[1] + pieces[2] + pieces[3];
    return result;
}

LocalSettings readLocalSettings() { return readLocalSettings(localSettingsPath()); }

QString buildQuestionKey() { return readLocalSettings().questionKey; }
QString buildSettingsKey() { return readLocalSettings().settingsKey; }
