#include "platform/qt/frame_centring.h"

#include <QEvent>
#include <QObject>
#include <cmath>

namespace platform::qt {

namespace {

constexpr const char* kPendingName = "crumbsweep-pending-centring";

void MoveCentreTo(QWidget& window, QPointF centre) {
    const QSize outer = window.frameGeometry().size();
    window.move(static_cast<int>(std::lround(centre.x() - outer.width() / 2.0)),
                static_cast<int>(std::lround(centre.y() - outer.height() / 2.0)));
}

// Waits on the window's own events for the first one that finds it framed,
// moves it there, and goes.
class PendingCentring : public QObject {
  public:
    PendingCentring(QWidget& window, QPointF centre) : QObject(&window), centre_(centre) {
        setObjectName(kPendingName);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) {
            return false;
        }
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && IsFramed(*window)) {
            window->removeEventFilter(this);
            MoveCentreTo(*window, centre_);
            deleteLater();
        }
        return false;
    }

  private:
    QPointF centre_;
};

}  // namespace

bool IsFramed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

QPointF OuterCentre(const QWidget& window) {
    return QRectF(window.frameGeometry()).center();
}

void CentreOuterBox(QWidget& window, QPointF centre) {
    if (auto* earlier =
            window.findChild<PendingCentring*>(kPendingName, Qt::FindDirectChildrenOnly)) {
        window.removeEventFilter(earlier);
        delete earlier;
    }
    MoveCentreTo(window, centre);
    if (!IsFramed(window)) {
        new PendingCentring(window, centre);
    }
}

}  // namespace platform::qt
