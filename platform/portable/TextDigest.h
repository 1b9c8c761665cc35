#pragma once
// What a caller keeps of a text, in place of a copy, to tell later whether it changed: its
// length and a 64-bit FNV-1a digest, taken piece by piece, so that the text need never be held
// whole. Texts of different lengths always differ, and so do texts of one length that differ in
// a single byte (each step of the digest is one-to-one in the byte and in the state before it);
// any other change keeps both with a chance of one in 2^64.
#include <cstdint>
#include <string_view>

namespace platform {

class TextDigest {
 public:
  // The text goes on with these bytes.
  void add(std::string_view piece) noexcept;

  bool operator==(const TextDigest&) const = default;

 private:
  std::uint64_t length_ = 0;
  std::uint64_t hash_ = 14695981039346656037ull;  // the FNV-1a offset basis
};

}  // namespace platform
