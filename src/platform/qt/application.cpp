#include "platform/application.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "platform/events.h"
#include "platform/posix/end_signals.h"
#include "platform/qt/application_state.h"
#include "platform/qt/layout_scale.h"
#include "platform/qt/text_conversion.h"

namespace platform {

namespace {

std::unique_ptr<QApplication> theApplication;
QString theDefaultTitle;
std::unique_ptr<QSocketNotifier> endSignalNotifier;
std::function<void()> onEndSignal;
bool endSignalReceived = false;

// Off screen, the toolkit's debugging notes and warnings (a missing runtime
// folder, fonts) would only clutter what a command prints.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n",
                     qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    }
}

}  // namespace

Application::Application(int& argc, char** argv, const std::string& applicationTitle,
                         Screen screen) {
    if (screen == Screen::None) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(KeepSeriousMessages);
    }
    theApplication = std::make_unique<QApplication>(argc, argv);
    theDefaultTitle = qt::ToShown(applicationTitle);
    // The name, not the display name: Qt would append a display name to every
    // window caption ("Searching this drive — Crumbsweep").
    QApplication::setApplicationName(theDefaultTitle);
    // Lets the desktop match the windows to the menu entry (crumbsweep.desktop).
    QGuiApplication::setDesktopFileName("crumbsweep");
    QApplication::setStyle("Fusion");
    qt::FollowUserFont();
}

Application::~Application() {
    endSignalNotifier.reset();
    theApplication.reset();
}

int Application::Run() {
    return QApplication::exec();
}

void EndOnSignals(std::function<void()> onSignal) {
    onEndSignal = std::move(onSignal);
    if (endSignalNotifier) {
        return;
    }
    const int readEnd = posix::InstallEndSignalPipe();
    endSignalNotifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(endSignalNotifier.get(), &QSocketNotifier::activated, [readEnd] {
        if (!posix::DrainEndSignalPipe(readEnd)) {
            return;
        }
        endSignalReceived = true;
        if (onEndSignal) {
            RunHandler("Ending Crumbsweep", onEndSignal);
        }
    });
}

bool EndSignalReceived() {
    return endSignalReceived;
}

bool DisplayAvailable() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) {
        return false;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

namespace qt {
QString DefaultTitle() {
    return theDefaultTitle;
}
}  // namespace qt

}  // namespace platform
