// Settings file.
#include "app/Main_Unit.h"

void TOmbrelis_Form::LoadSettings() {}

std::optional<std::string> TOmbrelis_Form::ReadSetting(const XmlElement&, const std::string&) {
  return std::nullopt;
}

void TOmbrelis_Form::SaveSettings() {}

void TOmbrelis_Form::WriteSetting(XmlElement&, const std::string&, const std::string&) {}

void TOmbrelis_Form::FormCloseQuery(TObject*, bool&) {}
