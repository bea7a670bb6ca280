#pragma once
// A script of the boxes a test expects, in order, with the answer to give.
// A box the script does not expect fails the test (and is answered No / Ok /
// empty text). Installed for its lifetime; at the end every expected box must
// have been shown.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace testing_support {

inline const std::optional<std::string> kTitled = std::string("Crumbsweep");
inline const std::optional<std::string> kDefaultTitle = std::nullopt;

class DialogScript : public platform::DialogHandler {
  public:
    DialogScript();
    ~DialogScript() override;

    // Expect a message box with exactly this text, buttons and title.
    DialogScript& ExpectMessage(std::string text, platform::Buttons buttons = platform::Buttons::Ok,
                                std::optional<std::string> title = kTitled,
                                platform::Answer answer = platform::Answer::Ok);
    // Expect a Yes/No question titled "Crumbsweep"; answer it.
    DialogScript& ExpectQuestion(std::string text, platform::Answer answer);
    // Expect the input box; answer with the typed text ("" = cancelled).
    DialogScript& ExpectInput(std::string prompt, std::string title, std::string defaultText,
                              std::string answer);
    // The last expected box must have this default button (unchecked when not said).
    DialogScript& WithDefault(platform::Answer button);
    // Runs while the box is "open" (a nested event in the user's time).
    DialogScript& WhileShown(std::function<void()> action);

    // Every box shown so far, as "title|text" lines, for messages in failures.
    const std::vector<std::string>& Shown() const { return shown_; }
    bool AllShown() const { return expected_.empty(); }

    // From now on a notification service runs: notifications are taken (and
    // kept, as "summary|body") instead of failing over to a box.
    void RunNotificationService() { notificationServiceRuns_ = true; }
    const std::vector<std::string>& Notifications() const { return notifications_; }

    platform::Answer Message(const platform::MessageRequest& request) override;
    std::string Input(const platform::InputRequest& request) override;
    bool Notification(const std::string& summary, const std::string& body) override {
        if (notificationServiceRuns_) {
            notifications_.push_back(summary + "|" + body);
        }
        return notificationServiceRuns_;
    }

  private:
    struct Expected {
        bool isInput = false;
        platform::MessageRequest message;
        platform::InputRequest input;
        platform::Answer answer = platform::Answer::Ok;
        std::optional<platform::Answer> defaultButton;
        std::string typed;
        std::function<void()> whileShown;
    };
    std::deque<Expected> expected_;
    std::vector<std::string> shown_;
    bool notificationServiceRuns_ = false;
    std::vector<std::string> notifications_;
};

}  // namespace testing_support
