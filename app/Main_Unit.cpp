#include "app/Main_Unit.h"

#include "platform/FileSystem.h"

TOmbrelis_Form* Ombrelis_Form = nullptr;

TOmbrelis_Form::TOmbrelis_Form(Creation creation) {
  Ombrelis_Form = this;
  startFolder = platform::currentFolder();
  app::buildLayout(*this);
  // Until start-up reads the stored file, nothing of it has been read.
  unreadSettingsDigest = SettingsFileDigest();
  if (creation == Creation::Full) DoCreate();
}

TOmbrelis_Form::~TOmbrelis_Form() {
  if (Ombrelis_Form == this) Ombrelis_Form = nullptr;
}
