/*
 * Shrinks the font of a label or button until its caption fits. One search walks down the pixel
 * sizes, and each kind of control supplies its own test: wrapped text in both directions for a
 * label, the width alone for a button. Each call starts from the application's font rather than
 * the control's present one, so a shorter caption can grow back.
 */
#include "platform/qt/caption_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>

namespace platform::qt {

namespace {

constexpr int kSmallestPixelSize = 8;

// A font set in points reports a pixel size of -1; its line height then serves as the starting
// size.
int PixelSizeOf(const QFont& font) {
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return QFontMetrics(font).height();
}

// Tries the application's font, then smaller sizes of it, and keeps the first
// with which the caption fits (or the smallest).
void FitFont(QWidget& widget, const std::function<bool(const QFontMetrics&)>& fits) {
    QFont font = QApplication::font(&widget);
    for (int size = PixelSizeOf(font); size >= kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (fits(QFontMetrics(font)) || size == kSmallestPixelSize) {
            break;
        }
    }
    if (font == QApplication::font(&widget)) {
        widget.setFont(QFont());  // follow the application's font
    } else {
        widget.setFont(font);
    }
}

}  // namespace

void FitCaption(QLabel& label) {
    const QRect box = label.contentsRect();
    const QString text = label.text();
    FitFont(label, [&](const QFontMetrics& metrics) {
        // The height of 1 << 20 is only ample room, so that the width alone decides the wrapping.
        // A single word too long to wrap still comes out wider than the box, hence both
        // comparisons.
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                  int(label.alignment()) | Qt::TextWordWrap, text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    });
}

void FitCaption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QString text = button.text();
    FitFont(button, [&](const QFontMetrics& metrics) {
        return metrics.size(Qt::TextShowMnemonic, text).width() <= contents.width();
    });
}

}  // namespace platform::qt
