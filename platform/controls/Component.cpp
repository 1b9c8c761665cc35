/*
 * Gives every component an empty Loaded step, for subclasses to override.
 */
#include "platform/controls/Component.h"

namespace platform {

void TComponent::Loaded(TForm&) {}

}  // namespace platform
