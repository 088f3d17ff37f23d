// Code file bytes from a text, for tests of the reading: handed out a few
// bytes a read as a pipe may, and failing part way as a failing disk does.
#ifndef QUAD_TESTS_SUPPORT_TEXT_SOURCE_H_
#define QUAD_TESTS_SUPPORT_TEXT_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "shared/code_file.h"

namespace quad::testing {

class TextSource : public ByteSource {
 public:
  static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

  // Hands out `text`, at most `piece` bytes a read; once `failAfter` bytes
  // are out, every read fails.
  explicit TextSource(std::string text, std::size_t piece = kNever, std::size_t failAfter = kNever)
      : text_(std::move(text)), piece_(std::max<std::size_t>(piece, 1)), failAfter_(failAfter) {}

  std::ptrdiff_t read(char* data, std::size_t size) override {
    if (at_ >= failAfter_) return -1;
    const std::size_t n = std::min({size, piece_, text_.size() - at_, failAfter_ - at_});
    std::memcpy(data, text_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t failAfter_;
  std::size_t at_ = 0;
};

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_TEXT_SOURCE_H_
