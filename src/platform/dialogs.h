#pragma once
// Modal message boxes and the input box, through one seam.
//
// The real program shows toolkit dialogs; a test installs a DialogHandler that
// answers from a script (and fails on a box it did not expect).

#include <optional>
#include <string>

namespace platform {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct MessageRequest {
    // Lines may be joined by a lone carriage return; they are shown as lines.
    std::string text;
    Buttons buttons = Buttons::Ok;
    // nullopt: the box carries the application's default title.
    std::optional<std::string> title;
    // The button Return presses in a Yes/No box (an OK box has only OK).
    Answer defaultButton = Answer::Yes;
};

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

class DialogHandler {
  public:
    virtual ~DialogHandler() = default;
    virtual Answer Message(const MessageRequest& request) = 0;
    // The text confirmed by the user, or the empty text when cancelled.
    virtual std::string Input(const InputRequest& request) = 0;
    // Whether a desktop notification was shown; as if no service ran unless
    // a handler says otherwise.
    virtual bool Notification(const std::string& /*summary*/, const std::string& /*body*/) {
        return false;
    }
};

// Installs a handler for every later box; nullptr restores the real dialogs.
void SetDialogHandler(DialogHandler* handler);

// Boxes are centred over the main window and carry its icon in their title bar.

// A modal message box; returns the button that closed it. A question whose Yes
// is hard to undo takes No as its default button.
Answer MsgBox(const std::string& text, Buttons buttons, const std::optional<std::string>& title,
              Answer defaultButton = Answer::Yes);

// A desktop notification through the freedesktop Notifications service of the
// session bus: summary as its title, text (lines joined as in a box) as its
// body. Waits at most two seconds for the service. False when no service took
// it (no session bus, no notification service), so that the caller can show a
// box instead.
bool Notify(const std::string& summary, const std::string& text);

// A modal input box; the typed text, or the empty text when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText);

}  // namespace platform
