#pragma once
// The owner every handle type is built on; it needs no <windows.h>, so layers built on every
// toolchain can hold their handles with it too.
#include <utility>

namespace platform {

// Owns one handle. `Traits` names the handle's type, the value that means "no handle" for
// that kind and the one call that gives it back. Traits may carry what the release needs
// besides the handle (the seam that opened it); they move with the handle.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle h, Traits traits = Traits{}) : h_(h), traits_(std::move(traits)) {}
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()), traits_(std::move(o.traits_)) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) {
      reset();
      traits_ = std::move(o.traits_);
      h_ = o.release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::invalid(); }
  Handle release() { return std::exchange(h_, Traits::invalid()); }
  // While the old handle is being given back, get() already names the new one. Given the
  // handle it holds, it keeps it.
  void reset(Handle h = Traits::invalid()) {
    const Handle old = std::exchange(h_, h);
    if (old != Traits::invalid() && old != h) traits_.close(old);
  }

 private:
  Handle h_ = Traits::invalid();
  [[no_unique_address]] Traits traits_{};
};

}  // namespace platform
