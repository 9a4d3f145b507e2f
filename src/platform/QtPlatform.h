#pragma once
#include "platform/Platform.h"

#include <QHash>
#include <QString>


// The real platform: Qt's message boxes, sound effects, desktop services and colour dialog.
class QtPlatform : public Platform {
public:
    // calculatorSetting: the calculator program chosen in the local settings, empty for none.
    explicit QtPlatform(QString calculatorSetting = {});
    ~QtPlatform() override;
    MessageAnswer showMessage(const QString& text, MessageButtons buttons, MessageIcon icon,
                              const QString& title) override;
    void beep() override;
    void playSound(const QString& wavPath) override;
    bool openWebAddress(const QString& address) override;
    bool startCalculator() override;
    std::optional<QString> computerName() override;
    std::optional<quint32> chooseColour(quint32 initial, const QString& title) override;
    void quit(int exitCode) override;

private:
    QString calculatorSetting_;
};

// The calculator program: the setting when given, else the first calculator found on this system.
QString calculatorProgram(const QString& configured);
