#pragma once
// Captions stand in fixed places. Where the application's font would not fit a
// caption into its place (another font installed, a longer caption), the
// control's font is made a little smaller until it fits, down to a floor that
// is still legible.

class QLabel;
class QPushButton;

namespace platform::qt {

void FitCaption(QLabel& label);
void FitCaption(QPushButton& button);

}  // namespace platform::qt
