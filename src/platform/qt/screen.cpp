/*
 * Reports the primary screen's size in Qt's device-independent pixels; both functions give 0 when
 * there is no primary screen.
 */
#include <QGuiApplication>
#include <QScreen>

#include "platform/window.h"

namespace platform {

namespace {

QRect PrimaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

}  // namespace

int ScreenWidth() {
    return PrimaryScreenGeometry().width();
}
int ScreenHeight() {
    return PrimaryScreenGeometry().height();
}

}  // namespace platform
