/*
 * Puts a single-line edit field behind TextLine. Typing updates text_ through textEdited, SetText
 * writes text_ and the widget together, and the Return key reaches OnEnter through RunHandler and
 * Enter.
 */
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

QLineEdit* NewTextLine(Container& parent) {
    return new QLineEdit(parent.ChildArea().childArea);
}

}  // namespace

TextLine::TextLine(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(NewTextLine(parent)), visible) {
    auto* edit = Widget().As<QLineEdit>();
    // What the user types flows into the model; text set by the program keeps
    // its bytes exactly as given.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& text) { text_ = qt::FromShown(text); });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
        RunHandler(Shown(platform_texts::kEnteringTextTask), [this] { Enter(); });
    });
}

void TextLine::SetText(const std::string& text) {
    text_ = text;
    auto* edit = Widget().As<QLineEdit>();
    // textEdited does not fire for setText; the blocker holds back the edit's other signals, such
    // as textChanged.
    const QSignalBlocker quiet(edit);
    edit->setText(qt::ToShown(text));
}

void TextLine::Enter() {
    // Return does nothing while the line is disabled or no handler is set.
    if (Enabled() && OnEnter) {
        OnEnter();
    }
}

}  // namespace platform
