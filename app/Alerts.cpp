// Temperature check and alerts.
#include "app/Main_Unit.h"

void TOmbrelis_Form::CheckTemp_TimerTimer(TObject*) {}

void TOmbrelis_Form::Hibernate_TimerTimer(TObject*) {}

void TOmbrelis_Form::MailTest_ButtonClick(TObject*) {}
