#include "platform/controls/Component.h"

#include "platform/controls/SettingValues.h"

void TComponent::SetProperty(const std::string& key, const std::string&, TForm&) {
  platform::UnknownProperty(*this, key);
}

void TComponent::Loaded(TForm&) {}
