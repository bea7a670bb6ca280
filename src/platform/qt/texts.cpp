#include "platform/texts.h"

#include <QCoreApplication>

namespace platform {

std::string Translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace platform
