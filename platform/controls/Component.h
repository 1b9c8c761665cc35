#pragma once
// Naming: the component layer (the T-prefixed classes here, in Graphics.h and in Application.h)
// spells its members, its colours and the application object after the component model the
// window is built on (Text(), SetChecked, OnClick, clWindow, Application()); everything else
// of ours follows the program's style, free functions in camelCase.
//
// The base of every component: a name, and a last step once its window is built.
//
// A component is made in three steps (the window layout does them):
//   1. construct it and give it its Name;
//   2. Create(parent, bounds, caption) for controls (windows), or attach it to its owner;
//   3. the layout's further settings, through the component's own typed setters and fields,
//      then Loaded(form) once every component of the form exists.
// Events are std::function members; they run guarded, so an error escaping a handler goes to
// the error display.
#include <functional>
#include <string>

namespace platform {

class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  std::string Name;

  // Runs once every component of the form exists and carries its settings.
  virtual void Loaded(TForm& owner);
};

}  // namespace platform
