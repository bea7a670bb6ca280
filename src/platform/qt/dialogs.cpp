#include "platform/dialogs.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/application_state.h"
#include "platform/qt/text_conversion.h"

namespace platform {

namespace {

DialogHandler* theHandler = nullptr;

// Wide enough that a short message still shows its whole title.
constexpr int kMinimumMessageWidth = 240;

void KeepTitleVisible(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(
            new QSpacerItem(kMinimumMessageWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
}

QString TitleOrDefault(const QString& title) {
    return title.isEmpty() ? qt::DefaultTitle() : title;
}

Answer ShowMessageBox(const MessageRequest& request) {
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(request.title ? qt::ToShown(*request.title) : qt::DefaultTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(qt::LinesToShown(request.text));
    if (request.buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    KeepTitleVisible(box);
    box.exec();
    if (request.buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    // Closed without a button (Escape, the close box): the box's escape
    // button, No, closed it.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

std::string ShowInputBox(const InputRequest& request) {
    QInputDialog box;
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(TitleOrDefault(qt::ToShown(request.title)));
    box.setLabelText(qt::LinesToShown(request.prompt));
    box.setTextValue(qt::ToShown(request.defaultText));
    if (box.exec() != QDialog::Accepted) {
        return std::string();
    }
    return qt::FromShown(box.textValue());
}

}  // namespace

void SetDialogHandler(DialogHandler* handler) {
    theHandler = handler;
}

Answer MsgBox(const std::string& text, Buttons buttons, const std::optional<std::string>& title) {
    const MessageRequest request{text, buttons, title};
    return theHandler != nullptr ? theHandler->Message(request) : ShowMessageBox(request);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
    const InputRequest request{prompt, title, defaultText};
    return theHandler != nullptr ? theHandler->Input(request) : ShowInputBox(request);
}

}  // namespace platform
