// Help banner lines that every program shares.
//
// A help banner is an array of std::string_view, printed line by line. Lines
// the programs share are kept here once, without the leading characters each
// program puts in front of its lines (" " in the blank-led programs, "/ " in
// quadplot, none in the others); withLead joins a program's lead to such a
// line at compile time, so the banner stays an array of constant views.
#ifndef QUAD_SHARED_BANNER_LINE_H_
#define QUAD_SHARED_BANNER_LINE_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quad {

// The version line of every help banner.
inline constexpr char kVersionText[] = "version 1.0, December 2026";

// The text of one banner line made at compile time, of `Length` characters.
// Declared constexpr at namespace scope, it converts to a std::string_view
// that stays valid for the whole run.
template <std::size_t Length>
struct BannerLine {
  char text[Length];
  constexpr operator std::string_view() const { return {text, Length}; }
};

// `lead` followed by `line`, both string literals (or arrays like
// kVersionText) without their terminating null.
template <std::size_t LeadSize, std::size_t LineSize>
consteval BannerLine<LeadSize + LineSize - 2> withLead(const char (&lead)[LeadSize],
                                                       const char (&line)[LineSize]) {
  BannerLine<LeadSize + LineSize - 2> joined{};
  std::copy_n(lead, LeadSize - 1, joined.text);
  std::copy_n(line, LineSize - 1, joined.text + LeadSize - 1);
  return joined;
}

}  // namespace quad

#endif  // QUAD_SHARED_BANNER_LINE_H_
