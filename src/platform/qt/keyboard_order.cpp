/*
 * Sorts a window's marked controls by their place on screen and takes from that order both the Tab
 * chain and the Alt letters of the buttons. Each button keeps its plain caption in a property, and
 * the text with its '&' is worked out from that. The letters can therefore be dealt out afresh
 * whenever a caption changes, which may also change the letter of other buttons.
 */
#include "platform/qt/keyboard_order.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "platform/qt/caption_fit.h"

namespace platform::qt {

namespace {

constexpr const char* kControlProperty = "crumbsweepControl";
constexpr const char* kCaptionProperty = "crumbsweepCaption";

// The controls of the window that match, in their order on screen.
template <class T>
std::vector<T*> ControlsByPlace(QWidget& window) {
    std::vector<T*> controls;
    for (T* widget : window.findChildren<T*>()) {
        // Not those of a window it owns, which are its children too.
        if (widget->property(kControlProperty).toBool() && widget->window() == &window) {
            controls.push_back(widget);
        }
    }
    // Compares y first, then x: a control at x 300, y 40 comes before one at x 10, y 41.
    auto place = [&window](const QWidget* widget) {
        const QPoint corner = widget->mapTo(&window, QPoint(0, 0));
        return std::pair(corner.y(), corner.x());
    };
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
    return controls;
}

// The character marked by a single '&' ("&&" stands for '&'), or a null QChar.
QChar MnemonicOf(const QString& text) {
    // Stopping one short of the end ignores a lone '&' there. In "A && B&c" the pair is skipped
    // whole and the result is 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return QChar();
}

QSet<QChar> MenuBarMnemonics(QWidget& window) {
    QSet<QChar> taken;
    for (QMenuBar* bar : window.findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        for (QAction* action : bar->actions()) {
            if (const QChar letter = MnemonicOf(action->text()); !letter.isNull()) {
                taken.insert(letter);
            }
        }
    }
    return taken;
}

QString WithMnemonic(const QString& caption, QSet<QChar>& taken) {
    QString shown;
    bool marked = false;
    for (const QChar c : caption) {
        // With 'c' taken, "Copy" becomes "C&opy" and 'o' is taken too. When every letter and digit
        // is taken, the caption is shown without a mark.
        if (!marked && c.isLetterOrNumber() && !taken.contains(c.toLower())) {
            taken.insert(c.toLower());
            shown += u'&';
            marked = true;
        }
        shown += c;
        if (c == u'&') {
            shown += u'&';  // a plain '&' of the caption
        }
    }
    return shown;
}

}  // namespace

void MarkAsControl(QWidget& widget) {
    widget.setProperty(kControlProperty, true);
}

void OrderTabsByPlace(QWidget& window) {
    std::vector<QWidget*> chain;
    for (QWidget* widget : ControlsByPlace<QWidget>(window)) {
        // Controls that take the focus only by a click, or not at all, stay out of the chain.
        if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget);
        }
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void SetButtonCaption(QPushButton& button, const QString& caption) {
    button.setProperty(kCaptionProperty, caption);
    // The text is set only through this pass over the whole window, so the button must already be
    // marked by MarkAsControl or it is passed over.
    AssignButtonMnemonics(*button.window());
}

void AssignButtonMnemonics(QWidget& window) {
    QSet<QChar> taken = MenuBarMnemonics(window);
    for (QPushButton* button : ControlsByPlace<QPushButton>(window)) {
        const QString shown = WithMnemonic(button->property(kCaptionProperty).toString(), taken);
        if (button->text() != shown) {
            button->setText(shown);
            FitCaption(*button);
        }
    }
}

}  // namespace platform::qt
