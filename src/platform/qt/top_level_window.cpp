#include "platform/qt/top_level_window.h"

#include <QMenuBar>
#include <QPointer>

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
}

TopLevelWindow::~TopLevelWindow() {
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
    const QSize outer(innerSize_.width(), innerSize_.height() + MenuBarHeight());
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
    const int height = bar->heightForWidth(innerSize_.width());
    return height >= 0 ? height : bar->sizeHint().height();
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest) {
        onCloseRequest();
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
