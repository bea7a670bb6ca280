#include "platform/window.h"

#include <QAccessible>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/qt/caption_label.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/keyboard_order.h"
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

void Announce(qt::TopLevelWindow& window, QAccessible::Event event) {
    QAccessibleEvent announcement(&window, event);
    QAccessible::updateAccessibility(&announcement);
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
    qt::UseOwnAccessibleInterfaces();
    auto* window =
        new qt::TopLevelWindow(QSize(innerWidth, innerHeight), style == WindowStyle::FixedDialog);
    window->setWindowFlags(FlagsOf(style));
    area_ = std::make_unique<detail::WidgetHandle>(window, window->centralWidget(), true);
    window->onCloseRequest = [this] {
        RunHandler(Shown(platform_texts::kClosingWindowTask), [this] { Unload(); });
    };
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

void Window::SetOwner(Window& owner) {
    qt::TopLevelWindow& window = TopLevel(*this);
    // A parent makes the window transient for it: the window manager keeps it
    // above its owner. The owner lets it go again before it is deleted.
    window.setParent(&TopLevel(owner), window.windowFlags());
}

void Window::SetCancelButton(CommandButton& button) {
    QPointer<QPushButton> widget = button.Widget().As<QPushButton>();
    TopLevel(*this).onEscape = [widget] {
        if (widget != nullptr) {
            widget->click();  // nothing while the button is disabled
        }
    };
}

void Window::PrepareToShow() {
    visible_ = true;
    qt::TopLevelWindow& window = TopLevel(*this);
    window.ApplyStartingSize();
    window.MarkShown();
    qt::OrderTabsByPlace(window);
    qt::AssignButtonMnemonics(window);
}

void Window::ShowMinimised() {
    PrepareToShow();
    qt::TopLevelWindow& window = TopLevel(*this);
    window.KeepMinimisedWhenMapped();
    window.showMinimized();
}

bool Window::Minimised() const {
    return TopLevel(*this).isMinimized();
}

void Window::BringToFront() {
    qt::TopLevelWindow& window = TopLevel(*this);
    if (!visible_) {
        return;
    }
    window.KeepMinimisedWhenMapped(false);
    if (window.isMinimized()) {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void Window::Show() {
    PrepareToShow();
    qt::TopLevelWindow& window = TopLevel(*this);
    window.show();
    if (window.parentWidget() != nullptr) {
        Announce(window, QAccessible::DialogStart);
        // Asked for only once the window manager has taken the window on: a
        // window closed again before that never had the focus to give back.
        qt::WhenFramed(window, "activation", [&window] {
            if (window.isVisible()) {
                window.activateWindow();
            }
        });
    }
}

void Window::WaitUntilOnScreen() {
    QWindow* handle = TopLevel(*this).windowHandle();
    if (!visible_ || Minimised() || handle == nullptr || handle->isExposed()) {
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

void Window::ShowModal() {
    qt::TopLevelWindow& window = TopLevel(*this);
    window.setWindowModality(Qt::ApplicationModal);
    Show();
    if (QWidget* owner = window.parentWidget(); owner != nullptr) {
        qt::CentreOuterBox(window, qt::OuterCentre(*owner));
    }
    QEventLoop loop;
    onHidden_ = [&loop] { loop.quit(); };
    // A loop that ends with the window still shown: the program is ending.
    if (visible_) {
        loop.exec();
    }
    onHidden_ = nullptr;
}

void Window::Hide() {
    visible_ = false;
    if (onHidden_) {
        onHidden_();
    }
    qt::TopLevelWindow& window = TopLevel(*this);
    const bool wasShown = window.isVisible();
    window.hide();
    if (QWidget* owner = window.parentWidget(); owner != nullptr && wasShown) {
        Announce(window, QAccessible::DialogEnd);
        // The keyboard goes back where it came from, also when the window
        // manager has not yet given this window the focus it asked for.
        if (owner->isVisible()) {
            owner->activateWindow();
        }
    }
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
    qt::TopLevelWindow& window = TopLevel(*this);
    const QRect outer(QPoint(left, top), QSize(OuterWidth(), OuterHeight()));
    qt::CentreOuterBox(window, QRectF(outer).center());
}

void Window::Unload() {
    if (OnUnload) {
        OnUnload();
    } else {
        Hide();
    }
}

}  // namespace platform
