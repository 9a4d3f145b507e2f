#include "platform/QtPlatform.h"

#include "platform/ColourValue.h"
#include "platform/SoundModule.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

QtPlatform::QtPlatform(QString calculatorSetting) : calculatorSetting_(std::move(calculatorSetting)) {}

QtPlatform::~QtPlatform() = default;

MessageAnswer QtPlatform::showMessage(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("经济法基础") : title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::None: break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

void QtPlatform::beep() { QApplication::beep(); }

QStringList soundModuleFolders()
{
    const QString beside = QCoreApplication::applicationDirPath();
    return {beside, QDir::cleanPath(beside + QStringLiteral("/" ECONLAW_SOUND_MODULE_RELATIVE))};
}

namespace {
PlayWavFunction soundPlayer()
{
    static const PlayWavFunction play = []() -> PlayWavFunction {
        for (const QString& folder : soundModuleFolders()) {
            QLibrary module(QDir(folder).filePath(QStringLiteral("econlaw_sound")));
            if (module.load())
                return reinterpret_cast<PlayWavFunction>(module.resolve(ECONLAW_PLAY_WAV_SYMBOL));
        }
        qWarning("the sound module econlaw_sound was not found in %s", qPrintable(soundModuleFolders().join(QStringLiteral(", "))));
        return nullptr;
    }();
    return play;
}
}

void QtPlatform::playSound(const QString& wavPath)
{
    if (!QFileInfo::exists(wavPath))
        return;
    if (const PlayWavFunction play = soundPlayer())
        play(reinterpret_cast<const char16_t*>(wavPath.utf16()), static_cast<int>(wavPath.size()));
}

bool QtPlatform::openWebAddress(const QString& address)
{
    if (!isWebAddress(address))
        return false;
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

QString calculatorProgram(const QString& configured)
{
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("calc.exe");
#else
    for (const char* candidate : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        if (!found.isEmpty())
            return found;
    }
    return {};
#endif
}

bool QtPlatform::startCalculator()
{
    const QString program = calculatorProgram(calculatorSetting_);
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

std::optional<QString> QtPlatform::computerName()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<quint32> QtPlatform::chooseColour(quint32 initial, const QString& title)
{
    const QColor chosen = QColorDialog::getColor(fromColourValue(initial), QApplication::activeWindow(), title);
    if (!chosen.isValid())
        return std::nullopt;
    return toColourValue(chosen);
}

void QtPlatform::quit(int exitCode)
{
    QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}
