/*
 * Lets one window at a time hold a claim for the working directory, and lets a later start ask the
 * holder to come to the front. Take tries for the lock; a start that did not get it can call
 * AskHolderToComeToFront, which trades one request line for one reply line over a local socket, or
 * WaitAndTake. The holder calls AnswerRequests to listen on that socket.
 */
#include "platform/window_claim.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <optional>
#include <utility>

#include "platform/events.h"
#include "platform/platform_texts.h"
#include "platform/posix/process/window_claim_lock.h"

namespace platform {

namespace {

constexpr int kLongestWaitForHolderMs = 2000;
constexpr int kRetryMs = 100;
const QByteArray kRequest = "come-to-front\n";
const QByteArray kReply = "done\n";

// One request from a second start: read, answered, then let go.
void Answer(QLocalSocket* socket, const std::function<void()>& onRequest) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRequest] {
        // A part of a line waits for the next readyRead, unless more than the request's 14 bytes
        // have come without a line end.
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kRequest.size()) {
                socket->abort();  // not one of ours
            }
            return;
        }
        if (socket->readLine(kRequest.size() + 1) == kRequest) {
            // The reply is written after RunHandler returns. Any other line gets no reply, only
            // the disconnection.
            RunHandler(Shown(platform_texts::kFrontTask), onRequest);
            socket->write(kReply);
            socket->flush();
        }
        socket->disconnectFromServer();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

// Asks once; false when nobody listens there (yet) or gives no answer in time.
bool AskOnce(const QString& path, const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    socket.connectToServer(path);
    // Each wait gets what is left of the one deadline, so connecting, writing and reading share
    // the 2000 ms.
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        return false;
    }
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
        return false;
    }
    // waitForReadyRead may return with only part of the reply, so this goes on until a whole line
    // is there.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return false;
        }
    }
    return socket.readLine() == kReply;
}

}  // namespace

// held with an empty place means running without a claim: there is then nobody to ask and nothing
// to listen on. server stays null until AnswerRequests listens successfully.
struct WindowClaim::State {
    std::optional<posix::ClaimPlace> place;
    posix::UniqueFd lock;
    bool held = false;
    std::unique_ptr<QLocalServer> server;
};

WindowClaim::WindowClaim(std::unique_ptr<State> state) : state_(std::move(state)) {}
WindowClaim::~WindowClaim() = default;
// A moved-from claim has a null state_, so Held and the other methods must not be called on it.
WindowClaim::WindowClaim(WindowClaim&&) noexcept = default;

WindowClaim WindowClaim::Take() {
    auto state = std::make_unique<State>();
    state->place = posix::ClaimPlaceOfWorkingDirectory();
    state->held = true;  // unless another window holds it
    if (state->place) {
        switch (posix::TryTakeClaim(state->place->lockPath, state->lock)) {
            case posix::ClaimAttempt::Taken:
                break;
            case posix::ClaimAttempt::HeldElsewhere:
                state->held = false;
                break;
            case posix::ClaimAttempt::Unavailable:
                // held stays true, so the program starts as if alone; the empty place makes
                // AnswerRequests return at once.
                state->place.reset();
                state->lock = posix::UniqueFd();
                break;
        }
    }
    return WindowClaim(std::move(state));
}

bool WindowClaim::Held() const {
    return state_->held;
}

// The holder may be starting and not yet listening: asked again until the
// two seconds are over.
bool WindowClaim::AskHolderToComeToFront() {
    if (state_->held || !state_->place) {
        return false;
    }
    const QString path = QString::fromStdString(state_->place->socketPath);
    const QDeadlineTimer deadline(kLongestWaitForHolderMs);
    while (!deadline.hasExpired()) {
        if (AskOnce(path, deadline)) {
            return true;
        }
        // The pause is cut to the time left: with 40 ms to go it sleeps 40, not 100.
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(kRetryMs, std::max<qint64>(0, deadline.remainingTime()))));
    }
    return false;
}

void WindowClaim::WaitAndTake() {
    if (!state_->held) {
        // Works on the lock as Take left it when the claim was held elsewhere. On success or
        // failure held ends up true.
        if (!posix::WaitForClaim(state_->lock)) {
            state_->place.reset();  // no claim to be had: start without one
        }
        state_->held = true;
    }
}

void WindowClaim::AnswerRequests(const std::function<void()>& onRequest) {
    // Must come before removeServer, which would otherwise take the socket away from a live
    // holder.
    if (!state_->held || !state_->place) {
        return;
    }
    const QString path = QString::fromStdString(state_->place->socketPath);
    // Holding the claim, this window alone may listen there: whatever stands
    // there is left by a window that ended without removing it.
    QLocalServer::removeServer(path);
    state_->server = std::make_unique<QLocalServer>();
    state_->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!state_->server->listen(path)) {
        // The claim stays held; only requests go unanswered.
        state_->server.reset();
        return;
    }
    QLocalServer* server = state_->server.get();
    // Captures the server, not this, so moving the WindowClaim leaves the connection valid.
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRequest] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            Answer(socket, onRequest);
        }
    });
}

}  // namespace platform
