/*
 * Replaces the application-wide font with Sans Serif, sized in pixels or in points, whose pixel
 * size depends on screen resolution.
 */
#include "support/user_font.h"

#include <QApplication>
#include <QFont>

namespace testing_support {

void SetUserFontPixels(int pixelSize) {
    QFont font("Sans Serif");
    font.setPixelSize(pixelSize);
    QApplication::setFont(font);
}

void SetUserFontPoints(double points) {
    QFont font("Sans Serif");
    font.setPointSizeF(points);
    QApplication::setFont(font);
}

}  // namespace testing_support
