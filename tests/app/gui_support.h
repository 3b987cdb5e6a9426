// Shared fixtures of the window tests: a watchdog against modal windows, a recorder of message
// boxes and a watcher of an object's events.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/failure.h"

namespace korvanti::test {

// Fails the running test when a modal window stays open, and closes it so the run goes on.
class ModalWatchdog : public QObject {
  public:
    explicit ModalWatchdog(int intervalMs = 200) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                tripped_ = true;
                modal->close();
            }
        });
        timer_.start(intervalMs);
    }
    ~ModalWatchdog() override {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
    bool Tripped() const { return tripped_; }

  private:
    QTimer timer_;
    bool tripped_ = false;
};

// Records every message box instead of showing it; restores the previous presenter.
class MessageRecorder {
  public:
    MessageRecorder()
        : previous_(ui::SetMessagePresenter(
              [this](const ui::MessageRequest& request) { messages.push_back(request); })) {}
    ~MessageRecorder() { ui::SetMessagePresenter(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList Texts() const {
        QStringList texts;
        for (const auto& m : messages) texts << m.text;
        return texts;
    }

    std::vector<ui::MessageRequest> messages;

  private:
    ui::MessagePresenter previous_;
};

// Hands each event of the watched object to `look` before the object handles it.
class EventWatcher : public QObject {
  public:
    EventWatcher(QObject* watched, std::function<void(QEvent*)> look) : look_(std::move(look)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        look_(event);
        return false;
    }

  private:
    std::function<void(QEvent*)> look_;
};

}  // namespace korvanti::test

// Every window test uses this check in cleanup(): no modal window may remain.
#define KORVANTI_VERIFY_NO_MODAL(watchdog)                                \
    QVERIFY2(!(watchdog).Tripped() && !QApplication::activeModalWidget(), \
             "a modal window was left open")
