#include "platform/portable/TextDigest.h"

namespace platform {

void TextDigest::add(std::string_view piece) noexcept {
  constexpr std::uint64_t kPrime = 1099511628211ull;  // the 64-bit FNV prime
  length_ += piece.size();
  for (const char c : piece) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * kPrime;
}

}  // namespace platform
