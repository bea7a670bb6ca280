/*
 * Puts a multi-line, wrapping edit field behind TextBox, with the program's bytes kept in text_
 * beside the widget's own text. Typing reaches text_ through textChanged, with line ends turned
 * into "\r\n"; SetText goes the other way, and Text answers from text_ alone.
 */
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "platform/controls.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

QPlainTextEdit* NewTextBox(Container& parent) {
    auto* edit = new QPlainTextEdit(parent.ChildArea().childArea);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    return edit;
}

}  // namespace

TextBox::TextBox(Container& parent, Rect place, bool visible)
    : Control(place, detail::Owning(NewTextBox(parent)), visible) {
    auto* edit = Widget().As<QPlainTextEdit>();
    // What the user types flows into the model; text set by the program keeps
    // its bytes exactly as given.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [this, edit] { text_ = qt::LinesFromShown(edit->toPlainText()); });
}

std::string TextBox::Text() const {
    return text_;
}

void TextBox::SetText(const std::string& text) {
    text_ = text;
    auto* edit = Widget().As<QPlainTextEdit>();
    // setPlainText fires textChanged too; unblocked, that would overwrite text_ with the converted
    // form, and a lone "\n" would come back as "\r\n".
    const QSignalBlocker quiet(edit);
    edit->setPlainText(qt::LinesToShown(text));
}

}  // namespace platform
