#include "support/catalogue_lines.h"

#include <functional>
#include <random>

#include "support/tiling_model.h"

namespace quad::testing {
namespace {

int below(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Title text with the characters a PostScript string must escape.
std::string titleElement(std::mt19937& rng, std::size_t length) {
  static const std::string kCharacters = "abcXYZ0123456789:()\\%/[]<>{}.-+#";
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(kCharacters[below(rng, 32)]);
  return text;
}

// Numbers joined as tablecode, as Bouwkamp code with brackets and commas,
// or with tabs and runs of blanks.
std::string joinNumbers(std::mt19937& rng, const std::vector<std::string>& tokens) {
  const int style = below(rng, 4);
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) {
      if (style == 0) {
        text += ' ';
      } else if (style == 1) {
        text += below(rng, 2) ? "\t" : "  ";
      } else if (i < 3) {
        text += ' ';
      } else if (i == 3) {
        text += " (";
      } else {
        text += below(rng, 3) ? "," : ")(";
      }
    }
    text += tokens[i];
  }
  if (style >= 2 && tokens.size() > 3) text += ')';
  return text;
}

using Tokens = std::vector<std::string>;

// Changes to the numbers of a true tiling, at token `i` (not the order).
const std::function<void(Tokens&, std::size_t)> kNumberChanges[] = {
    [](Tokens& t, std::size_t i) { t[i] += "A"; },  // 112A
    [](Tokens& t, std::size_t) { t.push_back("abc"); },
    [](Tokens& t, std::size_t i) { t[i] = "-" + t[i]; },
    [](Tokens& t, std::size_t i) { t[i] = "+" + t[i]; },
    [](Tokens& t, std::size_t i) { t[i] += ".5"; },
    [](Tokens& t, std::size_t i) { t[i] += "*" + t[i]; },  // a star inside a number
    [](Tokens& t, std::size_t i) { t[i] = std::string("0"); },
    [](Tokens& t, std::size_t) { t[1] = std::string("0"); },
    [](Tokens& t, std::size_t) { t[2] = std::string("0"); },  // a height of 0 can be drawn
    [](Tokens& t, std::size_t) { t[0] = std::to_string(t.size() - 2); },
    [](Tokens& t, std::size_t) { t.pop_back(); },
    [](Tokens& t, std::size_t) { t.push_back("1"); },
    [](Tokens& t, std::size_t i) { t[i] = std::string("2147483648"); },
    [](Tokens& t, std::size_t i) { t[i] = std::string("99999999999999999999"); },
    [](Tokens& t, std::size_t i) { t[i] = "00" + t[i]; },
    [](Tokens& t, std::size_t i) { t[i] = std::string(1100, '0') + t[i]; },
    [](Tokens& t, std::size_t) { t[0] = "0" + t[0]; },
};

// Title tails for a code of order `order`; some of them break a limit.
const std::function<std::string(std::mt19937&, const std::string&)> kTitles[] = {
    [](std::mt19937&, const std::string& order) { return " * " + order + " : 112A QS 2026"; },
    [](std::mt19937& rng, const std::string& order) {
      return " * 000" + order + " : " + titleElement(rng, 4);
    },
    [](std::mt19937&, const std::string& order) {
      return " * " + std::to_string(std::stoi(order) + 1) + " : x";
    },
    [](std::mt19937&, const std::string&) { return std::string(" * Moron 1925"); },
    [](std::mt19937&, const std::string&) { return std::string(" *"); },
    [](std::mt19937&, const std::string& order) { return " * a title * " + order + " : second"; },
    // A star glued to the last number keeps it; a glued title is numbers.
    [](std::mt19937&, const std::string& order) { return "* " + order + " : glued"; },
    [](std::mt19937&, const std::string& order) { return " *" + order + " : glued"; },
    [](std::mt19937& rng, const std::string& order) {
      static const std::size_t kLengths[] = {29, 30, 31, 32, 254, 255, 256, 257};
      return " * " + order + " " + titleElement(rng, kLengths[below(rng, 8)]) + " " +
             titleElement(rng, 3);
    },
    [](std::mt19937&, const std::string& order) { return " * " + order + " : (ia) a\\b %c"; },
};

// One line of a catalogue: mostly true tilings from the unit grid, many of
// them with a number string or a title the drawing cannot take.
std::string generateLine(std::mt19937& rng) {
  const int kind = below(rng, 100);
  if (kind < 4) {
    std::string line = below(rng, 2) ? "* 4 : " : "*4 : ";
    return line.append(titleElement(rng, 5));
  }
  if (kind < 9) {
    static const std::string kJunk = "0123456789 *,()-+.aZ\t";
    std::string junk;
    for (int n = 2 + below(rng, 20); n > 0; --n) junk.push_back(kJunk[below(rng, 21)]);
    return junk;
  }
  if (kind < 12) return below(rng, 2) ? "9 33" : "9 * 9";

  const ModelTiling tiling = randomTiling(rng, 1 + below(rng, 12), 1 + below(rng, 12));
  Tokens tokens;
  for (std::int32_t n : tiling.code()) tokens.push_back(std::to_string(n));
  const std::string order = tokens[0];
  // About two lines in five have their numbers changed, and three in five a title.
  const int change = below(rng, 42);
  if (change < 17) {
    kNumberChanges[change](tokens, 1 + below(rng, static_cast<int>(tokens.size()) - 1));
  }
  std::string line = joinNumbers(rng, tokens);
  const int title = below(rng, 16);
  if (title < 10) line += kTitles[title](rng, order);
  return line;
}

}  // namespace

GeneratedCatalogue generateCatalogue(std::uint32_t seed, int count, bool shortLines) {
  std::mt19937 rng(seed);
  GeneratedCatalogue catalogue;
  for (int i = 0; i < count; ++i) {
    std::string line = generateLine(rng);
    if (shortLines && below(rng, 40) == 0) catalogue.lines.push_back(below(rng, 2) ? "" : "x");
    catalogue.lines.push_back(line);
  }
  for (const std::string& line : catalogue.lines) catalogue.text += line + "\n";
  return catalogue;
}

}  // namespace quad::testing
