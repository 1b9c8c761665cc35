#pragma once
// The installable instance of a seam: the real implementation unless a test has installed a
// double in its place. Every seam works through this one template: the seam's header declares
// its real implementation in one line, and the seam's source file names it in one line:
//   template <> IClock& Seam<IClock>::real;                // Clock.h
//   template <> IClock& Seam<IClock>::real = systemClock;  // Clock.cpp
// The reference is bound before any code runs, whatever order the files' objects are made in.
namespace platform {

template <class Interface>
class Seam {
 public:
  Seam() = delete;

  // The installed instance.
  static Interface& get() { return installed_ ? *installed_ : real; }
  // Returns the instance it replaces; nullptr puts the real one back.
  static Interface* install(Interface* replacement) {
    Interface* previous = &get();
    installed_ = replacement;
    return previous;
  }

  static Interface& real;

 private:
  static inline Interface* installed_ = nullptr;
};

}  // namespace platform
