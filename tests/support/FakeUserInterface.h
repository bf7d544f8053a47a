#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/UserInterface.h"

namespace kestrix::fixture {

// A scripted user: records what the logic shows and answers questions from a queue.
class FakeUserInterface : public UserInterface {
public:
    struct Shown {
        MessageKind kind;
        std::string text;
    };

    std::deque<Answer> answers;  // the next answers; empty: Yes
    std::vector<Shown> questions;
    std::vector<Shown> messages;
    std::vector<std::string> statuses;
    int eventRuns = 0;
    // Runs inside processEvents, as a window event would (a Stop click, a criteria change).
    std::function<void(int eventRun)> onEvents;

    Answer ask(MessageKind kind, const std::string& text, Buttons) override {
        questions.push_back({kind, text});
        if (answers.empty())
            return Answer::Yes;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(MessageKind kind, const std::string& text) override {
        messages.push_back({kind, text});
    }
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    std::string status() const override { return statuses.empty() ? "" : statuses.back(); }
    void setProgress(long long, long long) override {}
    void setBusy(bool) override {}
    void processEvents() override {
        ++eventRuns;
        if (onEvents)
            onEvents(eventRuns);
    }
};

// A clock that stands still.
class FixedClock : public Clock {
public:
    LocalDateTime fixed{2026, 12, 12, 10, 30, 15, 250, true};
    LocalDateTime now() const override { return fixed; }
};

}  // namespace kestrix::fixture
