// The answer sounds, as a module of their own: Qt Multimedia and the sound server's libraries take
// about ten milliseconds to load, so the program loads this module when the first sound plays
// instead of at its start.
#include "platform/SoundModule.h"

#include <QHash>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" Q_DECL_EXPORT void econlawPlayWav(const char16_t* path, int length)
{
    // Kept until the program ends: a sound must outlive the call that starts it.
    static QHash<QString, QSoundEffect*> sounds;
    const QString file = QString::fromUtf16(path, length);
    QSoundEffect*& effect = sounds[file];
    if (!effect) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(file));
    }
    effect->play();
}
