/*
 * Gives the toolkit window its size, closing and keyboard behaviour. ApplyStartingSize works from
 * the design size, the layout scale and the menu bar until MarkShown sets shown_; later scale
 * changes come through FollowScale. Close requests and Escape are handed to the callbacks, and
 * changeEvent can send a window back to its minimised state.
 */
#include "platform/qt/top_level_window.h"

#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/qt/frame_centring.h"
#include "platform/qt/layout_scale.h"

namespace platform::qt {

namespace {
QPointer<TopLevelWindow> theMainWindow;
}  // namespace

TopLevelWindow::TopLevelWindow(QSize innerSize, bool fixedSize)
    : innerSize_(innerSize), fixedSize_(fixedSize) {
    setCentralWidget(new QWidget(this));
    ApplyStartingSize();
    if (!fixedSize) {
        theMainWindow = this;
    }
    scale_ = LayoutScale();
    OnScaleChange(*this, [this] { FollowScale(); });
}

// A window that keeps the starting size takes the one of the new scale (a
// fixed dialog always does); a size the user gave a main window grows or
// shrinks with the scale. Either keeps its centre where it stood.
void TopLevelWindow::FollowScale() {
    // Worked out before scale_ is replaced: from 1.0 to 1.5 the ratio is 1.5, and a user's 800 by
    // 600 becomes 1200 by 900.
    const double ratio = LayoutScale() / scale_;
    scale_ = LayoutScale();
    const bool placed = isVisible() || testAttribute(Qt::WA_Moved);
    const QPointF centre = OuterCentre(*this);
    if (!shown_ || fixedSize_ || size() == startingSize_) {
        // ApplyStartingSize does nothing once shown_ is set, so the flag is lowered for the call
        // and then put back.
        const bool wasShown = std::exchange(shown_, false);
        ApplyStartingSize();
        shown_ = wasShown;
    } else {
        resize(QSize(qRound(width() * ratio), qRound(height() * ratio)));
    }
    if (placed) {
        CentreOuterBox(*this, centre);
    }
}

TopLevelWindow::~TopLevelWindow() {
    // QWidget's destructor deletes child widgets, so owned windows must be unparented before it
    // runs. Passing their flags keeps their window type.
    for (auto* owned : findChildren<TopLevelWindow*>(Qt::FindDirectChildrenOnly)) {
        owned->setParent(nullptr, owned->windowFlags());
    }
}

TopLevelWindow* TopLevelWindow::Main() {
    return theMainWindow.data();
}

void TopLevelWindow::ApplyStartingSize() {
    if (shown_) {
        return;
    }
    const QSize inner = Scaled(innerSize_);
    // If Scaled gives 600 by 450 and the menu bar takes 30, the window becomes 600 by 480.
    const QSize outer(inner.width(), inner.height() + MenuBarHeight());
    startingSize_ = outer;
    if (fixedSize_) {
        setFixedSize(outer);
    } else {
        resize(outer);
    }
}

int TopLevelWindow::MenuBarHeight() const {
    const QWidget* bar = menuWidget();
    if (bar == nullptr || bar->actions().isEmpty()) {
        return 0;
    }
    // As the window's layout measures it: the menu bar may wrap onto more lines.
    const int height = bar->heightForWidth(Scaled(innerSize_).width());
    // heightForWidth gives -1 when the height does not depend on the width; the size hint serves
    // then.
    return height >= 0 ? height : bar->sizeHint().height();
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest) {
        onCloseRequest();
    }
}

void TopLevelWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && keepMinimised_ && !isMinimized()) {
        keepMinimised_ = false;
        reminimising_ = true;
        // Put off until control is back in the event loop, after this state change has been
        // handled. KeepMinimisedWhenMapped(false) in between clears reminimising_, and the timer
        // then does nothing.
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(reminimising_, false) && isVisible()) {
                showMinimized();
            }
        });
    }
}

void TopLevelWindow::KeepMinimisedWhenMapped(bool keep) {
    keepMinimised_ = keep;
    if (!keep) {
        reminimising_ = false;
    }
}

void TopLevelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && onEscape) {
        event->accept();
        onEscape();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace platform::qt
