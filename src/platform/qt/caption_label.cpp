/*
 * Shows plain captions and describes them to assistive technology. A factory, installed when the
 * first label is made or earlier, hands the toolkit an interface suited to each object: menus,
 * labels and dialogs get their own, the rest keep the toolkit's. The label's interface stores no
 * caption but reads it from the widget at each question, so it cannot fall out of step.
 */
#include "platform/qt/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>

#include "platform/qt/menu_accessibility.h"
#include "platform/qt/top_level_window.h"

namespace platform::qt {

namespace {

// A label as a static text whose name and text are its caption. The text is
// never selected and has no cursor; offsets count characters of the caption.
class CaptionLabelInterface : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit CaptionLabelInterface(CaptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Other kinds go to the base class, so a description set on the label can still be read.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return Caption();
        }
        return QAccessibleWidget::text(kind);
    }

    // To the toolkit a blanked label is still a visible widget, so the flag has to be added here.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (static_cast<const CaptionLabel*>(widget())->Blanked()) {
            state.invisible = true;
        }
        return state;
    }

    // Inheriting the text interface is not enough: the toolkit asks for it here. The cast must
    // come before the conversion to void*, since the second base lies at another address than the
    // object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets are brought into range, and a negative end means the end of the caption: for
    // "Searching", 6 and -1 give "ing". An end before the start gives an empty text.
    QString text(int startOffset, int endOffset) const override {
        const QString caption = Caption();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(caption.size()));
        endOffset = endOffset < 0
                        ? static_cast<int>(caption.size())
                        : std::clamp(endOffset, startOffset, static_cast<int>(caption.size()));
        return caption.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Caption().size()); }
    // The left edge is the width of the text before the character, moved to screen coordinates. An
    // offset outside the caption gives an empty rectangle.
    QRect characterRect(int offset) const override {
        const QString caption = Caption();
        if (offset < 0 || offset >= caption.size()) {
            return QRect();
        }
        const QFontMetrics metrics(widget()->font());
        const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + metrics.horizontalAdvance(caption.left(offset)), origin.y(),
                     metrics.horizontalAdvance(caption[offset]), metrics.height());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

  private:
    QString Caption() const { return static_cast<const QLabel*>(widget())->text(); }
};

// Returning null lets the toolkit go on to its other factories. An interface made here passes to
// the toolkit, which keeps and deletes it.
QAccessibleInterface* OwnInterface(const QString& className, QObject* object) {
    if (QAccessibleInterface* menu = MenuInterfaceFor(className, object)) {
        return menu;
    }
    if (auto* label = qobject_cast<CaptionLabel*>(object)) {
        return new CaptionLabelInterface(label);
    }
    if (auto* window = qobject_cast<TopLevelWindow*>(object); window && window->IsDialog()) {
        return new QAccessibleWidget(window, QAccessible::Dialog);
    }
    return nullptr;
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    // Comes first because the toolkit keeps the interface it once made for an object: the factory
    // must be in place before anyone asks about this label.
    UseOwnAccessibleInterfaces();
    setTextFormat(Qt::PlainText);  // a caption is never markup
}

void CaptionLabel::SetCaption(const QString& caption) {
    // Taken before setText, since the event below reports the old text along with the new one, as
    // a replacement from offset 0.
    const QString before = text();
    if (caption == before) {
        return;
    }
    setText(caption);  // tells that the name changed
    QAccessibleTextUpdateEvent textChanged(this, 0, before, caption);
    QAccessible::updateAccessibility(&textChanged);
}

void CaptionLabel::SetBlanked(bool blanked) {
    if (blanked != blanked_) {
        blanked_ = blanked;
        update();
    }
}

// Only the drawing is skipped. The caption stays set, so unblanking needs no more than a repaint.
void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (!blanked_) {
        QLabel::paintEvent(event);
    }
}

void UseOwnAccessibleInterfaces() {
    // The initialiser of the static runs on the first call only, so later calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(OwnInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::qt
