#pragma once
// Records the message boxes shown instead of a test's dialog script, whose
// text would have to know the platform's words for a failure. Any input box
// fails the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace store_testing {

class RecordedBoxes : public platform::DialogHandler {
  public:
    explicit RecordedBoxes(platform::DialogHandler& restore) : restore_(restore) {
        platform::SetDialogHandler(this);
    }
    ~RecordedBoxes() override { platform::SetDialogHandler(&restore_); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    platform::Answer Message(const platform::MessageRequest& request) override {
        shown.push_back(request);
        return platform::Answer::Ok;
    }
    std::string Input(const platform::InputRequest&) override {
        ADD_FAILURE() << "no input box expected";
        return std::string();
    }
    std::vector<platform::MessageRequest> shown;

  private:
    platform::DialogHandler& restore_;
};

}  // namespace store_testing
