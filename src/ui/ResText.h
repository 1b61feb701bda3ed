#pragma once

#include <QString>

#include "platform/ResourceStrings.h"

namespace ui {

// A text of the string table as the windows show it.
inline QString resText(int id) { return QString::fromStdString(platform::resString(id)); }

}  // namespace ui
