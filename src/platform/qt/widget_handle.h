#pragma once
// Inside the Qt back half: what stands behind a control, a container, a menu,
// a menu item or a timer.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform::detail {

struct WidgetHandle {
    // The toolkit object. An owning handle deletes it, unless Qt already did
    // (a parent widget deletes its children), which the QPointer notices.
    QPointer<QObject> object;
    // Where the controls placed in a container live; null for anything else.
    QPointer<QWidget> childArea;
    bool owned = true;

    WidgetHandle(QObject* handled, QWidget* area, bool isOwned)
        : object(handled), childArea(area), owned(isOwned) {}
    ~WidgetHandle() {
        if (owned) {
            delete object.data();
        }
    }
    WidgetHandle(const WidgetHandle&) = delete;
    WidgetHandle& operator=(const WidgetHandle&) = delete;

    template <class T>
    T* As() const {
        return qobject_cast<T*>(object.data());
    }
};

inline std::unique_ptr<WidgetHandle> Owning(QObject* object) {
    return std::make_unique<WidgetHandle>(object, nullptr, true);
}

// A container's child area that is the widget of its own control (a frame).
inline std::unique_ptr<WidgetHandle> AreaOf(QWidget* widget) {
    return std::make_unique<WidgetHandle>(widget, widget, false);
}

}  // namespace platform::detail
