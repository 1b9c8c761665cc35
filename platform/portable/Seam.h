#pragma once
// One installable instance of a seam: the real implementation unless a test has installed a
// double in its place.
template <class Interface>
class Seam {
 public:
  explicit Seam(Interface& real) : real_(real), installed_(&real) {}
  Seam(const Seam&) = delete;
  Seam& operator=(const Seam&) = delete;

  Interface& get() const { return *installed_; }
  // Returns the instance it replaces; nullptr puts the real one back.
  Interface* install(Interface* replacement) {
    Interface* previous = installed_;
    installed_ = replacement ? replacement : &real_;
    return previous;
  }

 private:
  Interface& real_;
  Interface* installed_;
};
