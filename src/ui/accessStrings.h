// Texts that only screen readers say: names of controls that show no caption of their own.
#pragma once

#include "base/translatable.h"

namespace AccessStrings {
inline constexpr TTranslatable ToolBarMore{"Access", QT_TRANSLATE_NOOP("Access", "More commands")};
// The choice list of the kind of action that the add button adds.
inline constexpr TTranslatable ActionToAdd{"Access", QT_TRANSLATE_NOOP("Access", "Action to add")};
} // namespace AccessStrings
