#pragma once
// Inside the Qt back half: the layout follows the user's font.
//
// Places and sizes are given for a design font of 11 pixels. The scale is the
// pixel height of the user's application font divided by 11, never below 1;
// every place, window size and font is multiplied by it. When the application
// font changes (a platform theme may set it after start-up), the scale is
// taken again and everything that registered is laid out anew. Any window made
// of platform controls follows without doing anything of its own.

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

#include "platform/controls.h"

namespace platform::qt {

constexpr int kDesignFontPixels = 11;

// The scale for a user's font: its pixel height / 11, at least 1.
double ScaleForFont(const QFont& userFont);

double LayoutScale();
// A length in design pixels at the current scale.
int Scaled(int designPixels);
// A place whose edges are scaled, so that controls that touched still touch.
QRect Scaled(const Rect& place);
QSize Scaled(QSize designSize);

// The design font (a small sans serif) at the current scale.
QFont ScaledDesignFont();

// Takes the application's font as it stands as the user's, sets the scaled
// design font in its place, and from now on follows every change of the
// application's font. Called once the application object exists.
void FollowUserFont();

// Runs relayout whenever the scale changes, for as long as owner lives.
void OnScaleChange(QObject& owner, std::function<void()> relayout);

}  // namespace platform::qt
