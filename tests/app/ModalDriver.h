#pragma once

// Drives modal windows in tests so that no test can block.
//
// ModalDriver: each step runs once on the next modal widget that appears (one
// that no earlier step has handled), so a test can answer a dialog, then the
// box it raises, and so on, in the order it expects them.
//
// BoxAnswerer: answers every message box that appears while it lives, in turn
// with queued buttons (OK once the queue is empty), and records each one.
//
// Both fail fast: a window still open kStillOpenMs after it was answered
// fails the test, naming the window, and is closed, so that the code under
// test returns instead of waiting for the test function's timeout.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <deque>
#include <functional>
#include <utility>

#include "tests/app/WindowTestSupport.h"

// Time after its answer by which a window must have closed: a few seconds,
// far more than closing takes on a machine whose every CPU is busy.
inline constexpr qint64 kStillOpenMs = 5000;

// "QFileDialog \"另存为\"": the window's class and title.
inline QString describeWindow(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

// Closes a modal window that the test could not answer.
inline void closeWindow(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

// Watches the window answered last: true, once the test has failed, when it
// is still open kStillOpenMs after its answer; the window is then closed.
class StillOpenWatch {
public:
    void answered(QWidget* w)
    {
        window_ = w;
        since_.start();
    }
    bool watching() const { return window_ && window_->isVisible(); }
    bool failed()
    {
        if (!watching() || !since_.hasExpired(kStillOpenMs)) return false;
        QWidget* w = window_;
        window_ = nullptr;
        QTest::qFail(
            qPrintable(describeWindow(w) + QStringLiteral(" is still open %1 ms after its answer").arg(kStillOpenMs)),
            __FILE__, __LINE__);
        closeWindow(w);
        return true;
    }

private:
    QPointer<QWidget> window_;
    QElapsedTimer since_;
};

class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }

    // Adds a step and starts polling.
    ModalDriver& then(Step step)
    {
        steps_.push_back(std::move(step));
        timer_.start();
        return *this;
    }

    // Adds the step answering(shown, button).
    ModalDriver& answerBox(ShownBox* shown, QMessageBox::StandardButton button = QMessageBox::Ok);

    // Leaves message boxes alone (to a BoxAnswerer): steps run on the other
    // modal windows only.
    ModalDriver& dialogsOnly()
    {
        dialogsOnly_ = true;
        return *this;
    }

    bool finished() const { return steps_.empty(); }
    int handled() const { return handled_; }

private:
    void poll()
    {
        if (watch_.failed()) {
            // The steps left would answer windows out of turn: from now on
            // every modal window that this driver would answer is closed.
            steps_.clear();
            givenUp_ = true;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != last_ && !(dialogsOnly_ && qobject_cast<QMessageBox*>(w))) {
            if (givenUp_) {
                qWarning() << "closed after a failure:" << describeWindow(w);
                closeWindow(w);
            } else if (!steps_.empty()) {
                last_ = w;
                Step step = std::move(steps_.front());
                steps_.pop_front();
                ++handled_;
                step(w);
                watch_.answered(w);
            }
        }
        if (steps_.empty() && !watch_.watching() && !givenUp_) timer_.stop();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    StillOpenWatch watch_;
    int handled_ = 0;
    bool dialogsOnly_ = false;
    bool givenUp_ = false;
};

// A step that expects a message box, records what it showed and presses
// button. Anything else, or a box without that button, fails the test
// and is closed all the same.
inline ModalDriver::Step answering(ShownBox* shown, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            QFAIL(qPrintable(QStringLiteral("a message box was expected, not ") +
                             QString::fromLatin1(w->metaObject()->className())));
        }
        if (shown) *shown = ShownBox::of(*box);
        QAbstractButton* pressed = box->button(button);
        if (!pressed) {
            box->done(button);
            QFAIL(qPrintable(QStringLiteral("the box has no such button: ") + box->text()));
        }
        pressed->click();
    };
}

inline ModalDriver& ModalDriver::answerBox(ShownBox* shown, QMessageBox::StandardButton button)
{
    return then(answering(shown, button));
}

class BoxAnswerer {
public:
    explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers = {}) : answers_(std::move(answers))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    QList<ShownBox> boxes;  // in the order they appeared

private:
    void poll()
    {
        watch_.failed();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden() || box == answered_) return;
        answered_ = box;
        watch_.answered(box);
        boxes.push_back(ShownBox::of(*box));
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->done(answer);
    }

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
    QPointer<QMessageBox> answered_;
    StillOpenWatch watch_;
};
