#include "platform/application.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/posix/process/end_signals.h"
#include "platform/posix/process/open_file_limit.h"
#include "platform/qt/application_state.h"
#include "platform/qt/catalogues.h"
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

// While the toolkit connects to the display its notes are held back. When no
// display can be reached it ends the program (its "fatal" message, then an
// abort); one line says so instead and the program ends with status 1.
// Otherwise the notes held back are passed on.
std::vector<QByteArray> heldNotes;

std::string NoDisplayReason() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty()) {
        return Shown(platform_texts::kNoDisplayNamed);
    }
    const QByteArray display = x11.isEmpty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x11;
    return Shown(platform_texts::kDisplayUnreachable, {display.toStdString()});
}

void HoldNotesUntilConnected(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", Shown(platform_texts::kNoWindow, {NoDisplayReason()}).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldNotes.push_back(qFormatLogMessage(type, context, text).toLocal8Bit());
}

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldNotesUntilConnected);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QByteArray& note : heldNotes) {
        std::fprintf(stderr, "%s\n", note.constData());
    }
    heldNotes.clear();
    return application;
}

}  // namespace

Application::Application(int& argc, char** argv, const std::string& applicationTitle,
                         Screen screen) {
    // The walk's read-ahead keeps a descriptor open for each folder it reads ahead.
    posix::RaiseOpenFileLimit();
    if (screen == Screen::None) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(KeepSeriousMessages);
    }
    theApplication = screen == Screen::None ? std::make_unique<QApplication>(argc, argv)
                                            : ConnectToDisplay(argc, argv);
    qt::InstallCatalogues();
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
            RunHandler(Shown(platform_texts::kEndingTask), onEndSignal);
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
