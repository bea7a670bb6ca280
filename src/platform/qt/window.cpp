#include "platform/window.h"

#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>
#include <QWindow>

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

constexpr int kLongestWaitForScreenMs = 2000;

// Ends a loop once the window it watches has been exposed. The window paints
// while it handles that very event, after this filter has passed it on.
class ExposeWatcher : public QObject {
  public:
    ExposeWatcher(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {
        window_.installEventFilter(this);
    }
    ~ExposeWatcher() override { window_.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
            loop_.quit();
        }
        return false;
    }

  private:
    QWindow& window_;
    QEventLoop& loop_;
};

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

void Window::WaitUntilOnScreen() {
    QWindow* handle = TopLevel(*this).windowHandle();
    if (!visible_ || handle == nullptr || handle->isExposed()) {
        return;
    }
    QEventLoop loop;
    const ExposeWatcher watcher(*handle, loop);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(kLongestWaitForScreenMs);
    loop.exec();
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
