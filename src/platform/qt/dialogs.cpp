#include "platform/dialogs.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/application_state.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/layout_scale.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/top_level_window.h"

namespace platform {

namespace {

DialogHandler* theHandler = nullptr;

// Wide enough that a short message still shows its whole title.
constexpr int kMinimumMessageWidth = 240;

void KeepTitleVisible(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(qt::Scaled(kMinimumMessageWidth), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

QString TitleOrDefault(const QString& title) {
    return title.isEmpty() ? qt::DefaultTitle() : title;
}

// Over the main window, wherever the user moved it, and with its icon; a box
// made before there is a main window, or while it is minimised (a window
// manager hides what a minimised window owns, and brings it back up to show
// a box it owns), stands at the centre of the screen.
QWidget* Owner() {
    qt::TopLevelWindow* main = qt::TopLevelWindow::Main();
    return main != nullptr && !main->MeantMinimised() ? main : nullptr;
}

// Centres the box over its owner by their outer boxes, once the box is framed.
class CentredOverOwner : public QObject {
  public:
    explicit CentredOverOwner(QDialog& box) : QObject(&box) { box.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && box != nullptr && box->parentWidget() != nullptr) {
            box->removeEventFilter(this);
            // After the box has taken its final size, which a message box
            // does while it is being shown.
            QTimer::singleShot(
                0, box, [box] { qt::CentreOuterBox(*box, qt::OuterCentre(*box->parentWidget())); });
        }
        return false;
    }
};

void PlaceOverOwner(QDialog& box) {
    if (QWidget* owner = box.parentWidget()) {
        box.setWindowIcon(owner->windowIcon());
        new CentredOverOwner(box);
    }
}

Answer ShowMessageBox(const MessageRequest& request) {
    QMessageBox box(Owner());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(request.title ? qt::ToShown(*request.title) : qt::DefaultTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(qt::LinesToShown(request.text));
    if (request.buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultButton == Answer::No ? QMessageBox::No
                                                                 : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    KeepTitleVisible(box);
    PlaceOverOwner(box);
    box.exec();
    if (request.buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    // Closed without a button (Escape, the close box): the box's escape
    // button, No, closed it.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

constexpr int kNotificationTimeoutMs = 2000;

// The body may be read as markup by the service: the text stays plain.
QString PlainBody(const std::string& text) {
    return qt::LinesToShown(text).toHtmlEscaped();
}

bool SendNotification(const std::string& summary, const std::string& text) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                       "/org/freedesktop/Notifications",
                                                       "org.freedesktop.Notifications", "Notify");
    call << qt::DefaultTitle() << quint32(0) << QString("crumbsweep") << qt::ToShown(summary)
         << PlainBody(text) << QStringList() << QVariantMap() << qint32(-1);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kNotificationTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

std::string ShowInputBox(const InputRequest& request) {
    QInputDialog box(Owner());
    box.setInputMode(QInputDialog::TextInput);
    PlaceOverOwner(box);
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

Answer MsgBox(const std::string& text, Buttons buttons, const std::optional<std::string>& title,
              Answer defaultButton) {
    const MessageRequest request{text, buttons, title, defaultButton};
    return theHandler != nullptr ? theHandler->Message(request) : ShowMessageBox(request);
}

bool Notify(const std::string& summary, const std::string& text) {
    return theHandler != nullptr ? theHandler->Notification(summary, text)
                                 : SendNotification(summary, text);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
    const InputRequest request{prompt, title, defaultText};
    return theHandler != nullptr ? theHandler->Input(request) : ShowInputBox(request);
}

}  // namespace platform
