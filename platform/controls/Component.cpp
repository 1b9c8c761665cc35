#include "platform/controls/Component.h"

void TComponent::Loaded(TForm&) {}
