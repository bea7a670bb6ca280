/*
 * Centres a window by its outer box, although the size of its frame may not be known yet.
 * CentreOuterBox moves the window at once and hands the same move to WhenFramed, which runs it
 * straight away or leaves an UntilFramed filter on the window to run it later. The filter is a
 * child of the window named by its purpose, so a later call can find and replace it.
 */
#include "platform/qt/frame_centring.h"

#include <QEvent>
#include <QObject>
#include <cmath>
#include <utility>

namespace platform::qt {

namespace {

void MoveCentreTo(QWidget& window, QPointF centre) {
    const QSize outer = window.frameGeometry().size();
    // A centre at x 500 and an outer width of 301 give 349.5, rounded to a left edge of 350.
    window.move(static_cast<int>(std::lround(centre.x() - outer.width() / 2.0)),
                static_cast<int>(std::lround(centre.y() - outer.height() / 2.0)));
}

// Waits on the window's own events for the first one that finds it framed,
// runs its action there, and goes.
class UntilFramed : public QObject {
  public:
    UntilFramed(QWidget& window, const char* purpose, std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {
        setObjectName(purpose);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) {
            return false;
        }
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && IsFramed(*window)) {
            // Removed before the action runs: the action may move the window, and that Move event
            // would run it again. The filter is still executing here, hence deleteLater.
            window->removeEventFilter(this);
            deleteLater();
            action_();
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

bool IsFramed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

QPointF OuterCentre(const QWidget& window) {
    return QRectF(window.frameGeometry()).center();
}

void WhenFramed(QWidget& window, const char* purpose, std::function<void()> action) {
    if (auto* earlier = window.findChild<UntilFramed*>(purpose, Qt::FindDirectChildrenOnly)) {
        window.removeEventFilter(earlier);
        delete earlier;
    }
    if (IsFramed(window)) {
        action();
    } else {
        new UntilFramed(window, purpose, std::move(action));
    }
}

void CentreOuterBox(QWidget& window, QPointF centre) {
    MoveCentreTo(window, centre);
    WhenFramed(window, "centring", [&window, centre] { MoveCentreTo(window, centre); });
}

}  // namespace platform::qt
