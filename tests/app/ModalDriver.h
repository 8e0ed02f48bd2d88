#pragma once

// Drives modal windows in tests so that no test can block.
//
// ModalDriver: each step runs once on the next modal widget that appears (one
// that no earlier step has handled), so a test can answer a dialog, then the
// box it raises, and so on, in the order it expects them.
//
// BoxAnswerer: answers every message box that appears while it lives, in turn
// with queued buttons (OK once the queue is empty), and records each one.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <deque>
#include <functional>
#include <utility>

#include "WindowTestSupport.h"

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
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_ || steps_.empty()) return;
        if (dialogsOnly_ && qobject_cast<QMessageBox*>(w)) return;
        last_ = w;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        ++handled_;
        step(w);
        if (steps_.empty()) timer_.stop();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    int handled_ = 0;
    bool dialogsOnly_ = false;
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
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden()) return;
        boxes.push_back(ShownBox::of(*box));
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        if (QAbstractButton* button = box->button(answer)) button->click();
        else box->done(answer);
    }

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
};
