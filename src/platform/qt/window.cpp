#include "platform/window.h"

#include <QIcon>

#include "platform/events.h"

#include "platform/qt/text_conversion.h"
#include "platform/qt/top_level_window.h"
#include "platform/qt/widget_handle.h"

namespace platform {

namespace {

Qt::WindowFlags FlagsOf(WindowStyle style) {
    const Qt::WindowFlags titled =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (style == WindowStyle::FixedDialog) {
        // A tool window: a small fixed frame that the task bar leaves out.
        return Qt::Tool | titled;
    }
    return Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
}

qt::TopLevelWindow& TopLevel(const Container& window) {
    return *window.ChildArea().As<qt::TopLevelWindow>();
}

}  // namespace

Window::Window(WindowStyle style, int innerWidth, int innerHeight, const std::string& caption) {
    auto* window =
        new qt::TopLevelWindow(QSize(innerWidth, innerHeight), style == WindowStyle::FixedDialog);
    window->setWindowFlags(FlagsOf(style));
    area_ = std::make_unique<detail::WidgetHandle>(window, window->centralWidget(), true);
    window->onCloseRequest = [this] { RunHandler("Closing the window", [this] { Unload(); }); };
    SetCaption(caption);
}

Window::~Window() = default;

void Window::SetCaption(const std::string& caption) {
    caption_ = caption;
    TopLevel(*this).setWindowTitle(qt::ToShown(caption));
}

void Window::SetIcon(const std::string& resource) {
    TopLevel(*this).setWindowIcon(QIcon(qt::ToShown(resource)));
}

void Window::Show() {
    visible_ = true;
    qt::TopLevelWindow& window = TopLevel(*this);
    window.ApplyStartingSize();
    window.MarkShown();
    window.show();
}

void Window::Hide() {
    visible_ = false;
    TopLevel(*this).hide();
}

int Window::Left() const {
    return TopLevel(*this).frameGeometry().left();
}
int Window::Top() const {
    return TopLevel(*this).frameGeometry().top();
}

int Window::OuterWidth() const {
    qt::TopLevelWindow& window = TopLevel(*this);
    window.ApplyStartingSize();
    return window.frameGeometry().width();
}

int Window::OuterHeight() const {
    qt::TopLevelWindow& window = TopLevel(*this);
    window.ApplyStartingSize();
    return window.frameGeometry().height();
}

void Window::Move(int left, int top) {
    TopLevel(*this).move(left, top);
}

void Window::Unload() {
    if (OnUnload) {
        OnUnload();
    } else {
        Hide();
    }
}

}  // namespace platform
