#include "app/Main_Unit.h"

TOmbrelis_Form* Ombrelis_Form = nullptr;

TOmbrelis_Form::TOmbrelis_Form(Creation creation) {
  Ombrelis_Form = this;
  BuildLayout(*this);
  if (creation == Creation::Full) DoCreate();
}

TOmbrelis_Form::~TOmbrelis_Form() {
  if (Ombrelis_Form == this) Ombrelis_Form = nullptr;
}
