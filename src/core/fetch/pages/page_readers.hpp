#pragma once

// One reader per page layout, chosen by the catalogue's reader id. Each is a pure function of the page text,
// built on the page's blocks and tables (page_blocks.hpp) and on the stated-date reader (page_matching.hpp).
// A page whose reading would repeat its pieces far beyond its own size (output_budget.hpp) gives an empty list.
// The table of ids (pageReaders) is the one list that dispatch, the catalogue checks (through
// catalogue_readers.hpp) and the tests read, so a new layout is one row there plus its reading routine.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fetch/pages/reader_output.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere::PageReaders {

struct PageReader {
    std::string_view id;  // matched exactly (whole text, same case)
    ReaderOutput (*read)(std::string_view html);
};

// Every page reader, in the order they were added.
std::span<const PageReader> pageReaders();

// The reader with exactly this id, or null.
const PageReader* pageReader(std::string_view id);

// The output of the reader with this id, or no value for an id no reader has. A page of another layout gives
// an empty list.
std::optional<ReaderOutput> read(std::string_view id, std::string_view html);

// Deprecation tables: the model, retirement-date, replacement and state columns are found by their headers.
std::vector<RetirementRow> retirementRows(std::string_view html, std::string_view source);
// API version headings ("2025-03-31.basil") in h2 or h3, each with the h4 headings after it as items.
std::vector<ReaderEntry> stripe(std::string_view html);
// h2 headings of at most 39 UTF-16 units stating a date, each with up to six `itemTag` blocks (cut to 160 units).
std::vector<ReaderEntry> datedSections(std::string_view html, std::string_view itemTag);
// Paragraphs of at most 60 UTF-16 units stating a date, titled by the heading before them and described by the
// block after them (cut to 280 units); "Since ..." marks a requirement that already applies.
std::vector<ReaderEntry> apple(std::string_view html);

// Model ids in a model cell; group 1 is the id.
const text::Regex& modelRe();
// An API version heading's whole text.
const text::Regex& stripeVersion();

}  // namespace quillmere::PageReaders
