// About page and bottom bar.
#include "app/Main_Unit.h"

void TOmbrelis_Form::OpenURL(const std::string&) {}

void TOmbrelis_Form::websiteValueClick(TObject*) {}

void TOmbrelis_Form::emailValueClick(TObject*) {}

void TOmbrelis_Form::helpRolloverClick(TObject*) {}

void TOmbrelis_Form::SupportRolloverClick(TObject*) {}

void TOmbrelis_Form::UpdateRolloverClick(TObject*) {}

void TOmbrelis_Form::aboutRolloverClick(TObject*) {}

void TOmbrelis_Form::websiteRolloverClick(TObject*) {}
