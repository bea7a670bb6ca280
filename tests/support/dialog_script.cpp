/*
 * Plays the user for a test: expected boxes are queued in order, and Message and Input compare
 * each box shown with the front of the queue and return the scripted answer. Both kinds share one
 * queue, so their order among each other counts too. Constructing the script installs it as the
 * platform's dialog handler; destroying it removes the handler and fails the test for each box
 * still queued.
 */
#include "support/dialog_script.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {
std::string Describe(const platform::MessageRequest& request) {
    // The marker keeps a box without a title distinct from one that names its title.
    return (request.title ? *request.title : std::string("<default title>")) + "|" +
           (request.buttons == platform::Buttons::YesNo ? "YesNo|" : "Ok|") + request.text;
}
}  // namespace

DialogScript::DialogScript() {
    platform::SetDialogHandler(this);
}

DialogScript::~DialogScript() {
    platform::SetDialogHandler(nullptr);
    for (const Expected& e : expected_) {
        ADD_FAILURE() << "expected box never shown: "
                      << (e.isInput ? "input: " + e.input.prompt : Describe(e.message));
    }
}

DialogScript& DialogScript::ExpectMessage(std::string text, platform::Buttons buttons,
                                          std::optional<std::string> title,
                                          platform::Answer answer) {
    Expected e;
    e.message = platform::MessageRequest{std::move(text), buttons, std::move(title)};
    e.answer = answer;
    expected_.push_back(std::move(e));
    return *this;
}

DialogScript& DialogScript::ExpectQuestion(std::string text, platform::Answer answer) {
    return ExpectMessage(std::move(text), platform::Buttons::YesNo, kTitled, answer);
}

DialogScript& DialogScript::ExpectInput(std::string prompt, std::string title,
                                        std::string defaultText, std::string answer) {
    Expected e;
    e.isInput = true;
    e.input = platform::InputRequest{std::move(prompt), std::move(title), std::move(defaultText)};
    e.typed = std::move(answer);
    expected_.push_back(std::move(e));
    return *this;
}

DialogScript& DialogScript::WithDefault(platform::Answer button) {
    // Changes the expectation queued last, so it must directly follow the message box it is meant
    // for.
    if (expected_.empty() || expected_.back().isInput) {
        ADD_FAILURE() << "WithDefault needs an expected message box before it";
    } else {
        expected_.back().defaultButton = button;
    }
    return *this;
}

DialogScript& DialogScript::WhileShown(std::function<void()> action) {
    if (expected_.empty()) {
        ADD_FAILURE() << "WhileShown needs an expected box before it";
    } else {
        expected_.back().whileShown = std::move(action);
    }
    return *this;
}

platform::Answer DialogScript::Message(const platform::MessageRequest& request) {
    shown_.push_back(Describe(request));
    // An unexpected box leaves the queue as it is, so the expectation at the front can still be
    // met by a later box. Yes/No questions then get No.
    if (expected_.empty() || expected_.front().isInput) {
        ADD_FAILURE() << "unexpected message box: " << Describe(request);
        return request.buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                           : platform::Answer::Ok;
    }
    // Taken off the queue before whileShown runs, because that action may itself bring up a box,
    // which must meet the next expectation.
    Expected e = std::move(expected_.front());
    expected_.pop_front();
    EXPECT_EQ(Describe(e.message), Describe(request));
    // The default button is compared only when WithDefault set one, as Describe leaves it out.
    if (e.defaultButton) {
        EXPECT_EQ(*e.defaultButton, request.defaultButton)
            << "default button (Yes " << static_cast<int>(platform::Answer::Yes) << ", No "
            << static_cast<int>(platform::Answer::No) << ") of: " << request.text;
    }
    if (e.whileShown) {
        e.whileShown();
    }
    return e.answer;
}

std::string DialogScript::Input(const platform::InputRequest& request) {
    const std::string described = request.title + "|" + request.prompt + "|" + request.defaultText;
    shown_.push_back("input|" + described);
    if (expected_.empty() || !expected_.front().isInput) {
        ADD_FAILURE() << "unexpected input box: " << described;
        return std::string();
    }
    Expected e = std::move(expected_.front());
    expected_.pop_front();
    EXPECT_EQ(e.input.title + "|" + e.input.prompt + "|" + e.input.defaultText, described);
    if (e.whileShown) {
        e.whileShown();
    }
    return e.typed;
}

}  // namespace testing_support
