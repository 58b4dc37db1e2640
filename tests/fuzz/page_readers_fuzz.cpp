// Every page reader. The first byte picks the reader's row; the rest is the page.

#include <variant>

#include "core/fetch/pages/page_readers.hpp"
#include "support/day_text.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

// Each text check is given whether the page was valid UTF-8. The yyyy-MM-dd date check applies
// either way.
void checkEntry(const ReaderEntry& entry, bool inputWasUtf8) {
    fuzz::check(fuzz::isDayText(entry.date), "an entry's date is written yyyy-MM-dd");
    fuzz::checkUtf8(entry.title, inputWasUtf8, "entry titles are valid UTF-8");
    fuzz::checkUtf8(entry.text, inputWasUtf8, "entry descriptions are valid UTF-8");
    for (const auto& item : entry.items) fuzz::checkUtf8(item, inputWasUtf8, "entry items are valid UTF-8");
    fuzz::checkStableCoding(entry, "a page entry encodes and reads back the same");
}

// A row has a retirement date and a qualifier together or neither. The qualifier must be one of
// exactly three words.
void checkRow(const RetirementRow& row, bool inputWasUtf8) {
    fuzz::check(row.retires.has_value() == row.qualifier.has_value(), "a retirement has a qualifier exactly when it has a date");
    if (row.retires) fuzz::check(fuzz::isDayText(*row.retires), "a retirement date is written yyyy-MM-dd");
    if (row.qualifier) {
        fuzz::check(*row.qualifier == "exact" || *row.qualifier == "not-before" || *row.qualifier == "or-later",
                    "a retirement's qualifier is exact, not-before or or-later");
    }
    fuzz::checkUtf8(row.model, inputWasUtf8, "model ids are valid UTF-8");
    fuzz::checkUtf8(row.replacement, inputWasUtf8, "replacements are valid UTF-8");
    fuzz::checkUtf8(row.state, inputWasUtf8, "states are valid UTF-8");
    fuzz::checkStableCoding(row, "a retirement row encodes and reads back the same");
}

// What the changelog readers promise of their sizes: dated h2 headings of at most 39 UTF-16 units with up to six
// items of at most 160, and requirement descriptions of at most 280.
void checkSizes(std::string_view reader, const ReaderEntry& entry) {
    // Only these two reader ids carry size limits. Entries of every other reader pass this
    // function unchecked.
    if (reader == "firebase-releases" || reader == "gemini-api-changelog") {
        fuzz::check(text::utf16Length(entry.title) <= 39, "a dated heading is at most 39 UTF-16 units");
        fuzz::check(entry.items.size() <= 6, "a dated section has at most six items");
        for (const auto& item : entry.items) {
            fuzz::check(text::utf16Length(item) <= 160, "a dated section's items are cut to 160 UTF-16 units");
        }
    }
    // A missing description is not checked; only a present one must stay within 280 UTF-16 units.
    if (reader == "apple-upcoming-requirements" && entry.text) {
        fuzz::check(text::utf16Length(*entry.text) <= 280, "a requirement's description is cut to 280 UTF-16 units");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::pick(PageReaders::pageReaders(), fuzz::text(data, size));
    if (picked.row == nullptr) return 0;
    // Computed once from the whole page body, before reading, and passed to every entry's and
    // row's checks.
    const bool inputWasUtf8 = text::isValidUtf8(picked.body);
    const auto output = picked.row->read(picked.body);
    // A reader's output is either a list of dated entries or a list of retirement rows.
    if (const auto* entries = std::get_if<ReaderOutput::Entries>(&output.value)) {
        for (const auto& entry : entries->list) {
            checkEntry(entry, inputWasUtf8);
            // Size limits are looked up by the picked row's id, so the same entry is judged by the
            // reader that produced it.
            checkSizes(picked.row->id, entry);
        }
    } else {
        // Any output that is not Entries is taken as Retirements; std::get throws
        // std::bad_variant_access if the variant holds anything else.
        for (const auto& row : std::get<ReaderOutput::Retirements>(output.value).list) checkRow(row, inputWasUtf8);
    }
    return 0;
}
