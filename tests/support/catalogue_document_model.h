// Catalogue documents for tests: a model that holds every entry in
// memory and cuts the pages from it, the document assembled step by step
// (header and date, page count, prolog, full pages, the partial page made up
// with filler cells, trailer), for differential tests of the document that
// writePages and assembleDocument write through the pages' text; and that
// real path run on lines in memory.
#ifndef QUAD_TESTS_SUPPORT_CATALOGUE_DOCUMENT_MODEL_H_
#define QUAD_TESTS_SUPPORT_CATALOGUE_DOCUMENT_MODEL_H_

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "postscript/catalogue_document.h"
#include "support/text_source.h"

namespace quad::testing {

class CatalogueModel {
 public:
  explicit CatalogueModel(const PageLayout& layout) : layout_(layout) {}

  // Adds the entry of `line` as formatEntry makes it, drawable or not.
  // False, and nothing added, for a line without numbers.
  bool add(std::string_view line) {
    if (!formatEntry(line, work_)) return false;
    entries_.push_back(work_.title);
    entries_.push_back(work_.numbers);
    return true;
  }

  std::int64_t tilingCount() const { return static_cast<std::int64_t>(entries_.size() / 2); }

  // The whole document, dated `dateLine`.
  std::string document(std::string_view dateLine) const {
    const std::int64_t perPage = layout_.tilingsPerPage;
    const std::int64_t fullPages = tilingCount() / perPage;
    const std::int64_t rest = tilingCount() % perPage;
    const bool partial = perPage > 1 && rest > 0;
    std::string text(catalogue::kHeaderOpening);
    text.append(catalogue::kCreationDateLabel).append(dateLine);
    text.append(catalogue::kHeaderTitle).append("\n");
    text.append(catalogue::kPagesLabel).append(" ");
    text.append(std::to_string(fullPages + (partial ? 1 : 0))).append("\n");
    text.append(catalogue::kPrologBody).append(layout_.titleProcedure);
    text.append(catalogue::kPrologEnd);
    std::size_t next = 0;
    auto page = [&](std::int64_t number, std::int64_t cells) {
      const std::string n = std::to_string(number);
      text.append(catalogue::kPageLabel).append(" " + n + " " + n + "\n");
      text.append(layout_.pageHead);
      for (std::int64_t cell = 0; cell < cells; ++cell, next += 2) {
        text.append(entries_[next]).append("\n").append(entries_[next + 1]);
        if (perPage > 1) text.append("\n");
      }
      for (std::int64_t cell = cells; cell < perPage; ++cell) text.append(catalogue::kFillerCode);
      text.append(layout_.pageTail);
    };
    for (std::int64_t p = 1; p <= fullPages; ++p) page(p, perPage);
    if (partial) page(fullPages + 1, rest);
    text.append(catalogue::kTrailer);
    return text;
  }

 private:
  const PageLayout& layout_;
  std::vector<std::string> entries_;  // title array, number string, ...
  EntryWork work_;
};

// The document that writePages and assembleDocument write for `lines`,
// dated `dateLine`. Every line skipped, and pages that ran short, adds a
// line to `problems` ("line N skipped: REASON").
inline std::string writtenCatalogue(const PageLayout& layout, std::string_view dateLine,
                                    const std::vector<std::string>& lines, std::string& problems) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\n");
  TextSource in(text);
  std::stringstream pages;
  PlotDocument document{&layout, std::string(dateLine)};
  writePages(in, document, pages, [&](std::int64_t line, std::string_view reason) {
    problems.append("line " + std::to_string(line) + " skipped: ").append(reason) += '\n';
  });
  std::ostringstream out;
  if (!assembleDocument(document, pages, out)) problems.append("pages ran short\n");
  return out.str();
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_CATALOGUE_DOCUMENT_MODEL_H_
