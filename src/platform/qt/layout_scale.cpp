#include "platform/qt/layout_scale.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

double theScale = 1.0;

struct Relayout {
    QPointer<QObject> owner;
    std::function<void()> action;
};

std::vector<Relayout>& Relayouts() {
    static auto* relayouts = new std::vector<Relayout>();
    return *relayouts;
}

int UserFontPixels(const QFont& font) {
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return QFontInfo(font).pixelSize();
}

void RelayoutAll() {
    std::vector<Relayout>& relayouts = Relayouts();
    std::erase_if(relayouts, [](const Relayout& r) { return r.owner.isNull(); });
    // A copy: a relayout may make controls (which register themselves).
    const std::vector<Relayout> now = relayouts;
    for (const Relayout& r : now) {
        if (!r.owner.isNull()) {
            r.action();
        }
    }
}

// Sees every change of the application's font. One that is not the design
// font set here comes from the user (a platform theme): it gives the scale.
class FontWatcher : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange && !applying_) {
            const QFont font = QApplication::font();
            if (font != ScaledDesignFont()) {
                Apply(font);
            }
        }
        return false;
    }

    void Apply(const QFont& userFont) {
        applying_ = true;
        theScale = ScaleForFont(userFont);
        QApplication::setFont(ScaledDesignFont());
        applying_ = false;
        // Once every widget has taken the new font in (the toolkit hands it
        // on in events of its own): the menu bar measures itself by it.
        QTimer::singleShot(0, this, [] { RelayoutAll(); });
    }

  private:
    bool applying_ = false;
};

FontWatcher* theWatcher = nullptr;

int ScaledEdge(int designPixels) {
    return static_cast<int>(std::lround(designPixels * theScale));
}

}  // namespace

double ScaleForFont(const QFont& userFont) {
    return std::max(1.0, UserFontPixels(userFont) / static_cast<double>(kDesignFontPixels));
}

double LayoutScale() {
    return theScale;
}

int Scaled(int designPixels) {
    return ScaledEdge(designPixels);
}

QRect Scaled(const Rect& place) {
    const int left = ScaledEdge(place.left);
    const int top = ScaledEdge(place.top);
    return QRect(left, top, ScaledEdge(place.left + place.width) - left,
                 ScaledEdge(place.top + place.height) - top);
}

QSize Scaled(QSize designSize) {
    return QSize(ScaledEdge(designSize.width()), ScaledEdge(designSize.height()));
}

// The windows are laid out for a small sans serif of 11 pixels; these
// families fit the captions into their places. The first one found is taken.
QFont ScaledDesignFont() {
    QFont font;
    font.setFamilies({"Nimbus Sans", "Liberation Sans", "Arimo", "Arial", "Helvetica",
                      "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ScaledEdge(kDesignFontPixels));
    return font;
}

void FollowUserFont() {
    if (theWatcher == nullptr) {
        theWatcher = new FontWatcher();  // outlives every application object
    }
    qApp->installEventFilter(theWatcher);
    theWatcher->Apply(QApplication::font());
}

void OnScaleChange(QObject& owner, std::function<void()> relayout) {
    std::vector<Relayout>& relayouts = Relayouts();
    if (relayouts.size() % 256 == 255) {
        std::erase_if(relayouts, [](const Relayout& r) { return r.owner.isNull(); });
    }
    relayouts.push_back({&owner, std::move(relayout)});
}

}  // namespace platform::qt
