#pragma once
// The font the user's desktop gives the application, as a platform theme
// sets it once the program runs.

namespace testing_support {

// An application font of pixelSize pixels: 11 makes the layout's scale 1, so
// that places and sizes are the design's own.
void SetUserFontPixels(int pixelSize);
// An application font of points points, as a desktop's font setting gives it.
void SetUserFontPoints(double points);

}  // namespace testing_support
