#pragma once

// Drives modal windows in tests: each step runs once on the next modal widget
// that appears (one that no earlier step has handled), so a test can answer a
// dialog, then the box it raises, and so on, without blocking.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }

    // Adds a step and starts polling.
    ModalDriver& then(Step step) {
        steps_.push_back(std::move(step));
        timer_.start();
        return *this;
    }

    // A step that records a message box's caption and text and presses button.
    ModalDriver& answerBox(QString* caption, QString* text, QMessageBox::StandardButton button = QMessageBox::Ok) {
        return then([=](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            if (caption) *caption = box->windowTitle();
            if (text) *text = box->text();
            if (QAbstractButton* b = box->button(button)) b->click();
            else box->done(button);
        });
    }

    bool finished() const { return steps_.empty(); }
    int handled() const { return handled_; }

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_ || steps_.empty()) return;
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
};
