#pragma once
// Inside the Qt back half: what the application object decided for everyone.

#include <QString>

namespace platform::qt {

// The title of boxes that carry no title of their own.
QString DefaultTitle();

}  // namespace platform::qt
