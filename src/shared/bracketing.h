// Bracketed Bouwkamp code lines, as quadbracket writes them.
//
//   9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title
//
// The order, the width and the height, each followed by one blank; then the
// groups: "(" before the first size of a group, "," before each further size,
// ")" after the size that closes it, nothing between groups. A group that
// never closes keeps no ")". Then " *" and the title tail as read, when there
// is one, and a newline.
#ifndef QUAD_SHARED_BRACKETING_H_
#define QUAD_SHARED_BRACKETING_H_

#include <string>
#include <string_view>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad {

// Appends the bracketed line of `code` (at least three numbers), rebuilt as
// `tiling`, to `out`.
void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out);

}  // namespace quad

#endif  // QUAD_SHARED_BRACKETING_H_
