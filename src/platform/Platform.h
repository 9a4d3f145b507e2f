#pragma once
#include <QString>
#include <memory>
#include <optional>

// Everything that reaches outside the program goes through this interface: message boxes, sounds,
// the shell, the computer's name, the colour dialog. The program installs the real one at start;
// tests install a scripted fake.

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Stop, Question, Warning };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; returns the button chosen (closing the box counts as Cancel or No). An
    // empty title leaves the title to the platform.
    virtual MessageAnswer showMessage(const QString& text, MessageButtons buttons, MessageIcon icon,
                                      const QString& title) = 0;
    virtual void beep() = 0;
    // Plays a WAV file in the background; a missing or broken file plays nothing.
    virtual void playSound(const QString& wavPath) = 0;
    // Hands a web address to the desktop; false when nothing could open it.
    virtual bool openWebAddress(const QString& address) = 0;
    virtual bool startCalculator() = 0;
    // The computer's name, or nothing when it cannot be read.
    virtual std::optional<QString> computerName() = 0;
    // The colour dialog: the chosen colour (red in the low byte), or nothing when cancelled.
    virtual std::optional<quint32> chooseColour(quint32 initial, const QString& title) = 0;
    // Ends the program with the given exit code once control returns to the event loop.
    virtual void quit(int exitCode) = 0;
};

Platform& platform();
void installPlatform(std::unique_ptr<Platform> implementation);

// Only web pages are handed to the desktop: an address of any other scheme (a file, a program)
// could run something on the learner's machine.
bool isWebAddress(const QString& address);

// Convenience for the common box with an OK button only.
void showOk(const QString& text, const QString& title, MessageIcon icon = MessageIcon::None);
