#pragma once

// For the start-up programs: once the first window has been exposed and
// painted, the steady clock's reading (nanoseconds, CLOCK_MONOTONIC, which
// every process of the machine shares) is written to standard output and the
// event loop ends with the exit code that done() returns. The program that
// started the process takes its start-up from that reading, not from the
// process's end, which includes tearing the window down.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

class ShownClock : public QObject {
public:
    explicit ShownClock(std::function<int()> done) : done_(std::move(done))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The expose event paints the window; a zero timer started now runs
        // once that is done.
        if (event->type() == QEvent::Expose && !fired_ && qobject_cast<QWindow*>(watched)) {
            fired_ = true;
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(done_());
            });
        }
        return false;
    }

private:
    std::function<int()> done_;
    bool fired_ = false;
};
