#pragma once
#include <QString>
#include <QtGlobal>

// The test's clock: the exam time counts down one second per tick; handing in is allowed once more
// than the minimum time has passed. Counters are 64-bit, so any exam time the settings accept fits.
class Countdown {
public:
    Countdown(qint64 totalSeconds, qint64 minimumSeconds)
        : total_(totalSeconds), minimum_(minimumSeconds), left_(totalSeconds) {}

    enum class Tick { Running, TimeUp };
    // With one second or less left the time is up and nothing changes; otherwise one second goes.
    Tick tick()
    {
        if (left_ <= 1)
            return Tick::TimeUp;
        --left_;
        return Tick::Running;
    }

    qint64 total() const { return total_; }
    qint64 left() const { return left_; }
    qint64 elapsed() const { return total_ - left_; }
    bool submitAllowed() const { return minimum_ < elapsed(); }
    // "剩余时间 H:MM:SS"
    QString remainingText() const;
    // The seconds left in whole minutes, a half minute going to the even number (90 s -> 2, 150 s -> 2).
    qint64 remainingWholeMinutes() const;

private:
    qint64 total_;
    qint64 minimum_;
    qint64 left_;
};
