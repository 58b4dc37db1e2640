/*
 * Wraps a reader's result as one of two lists, so callers handle entries and retirement rows
 * through a single type.
 */
#pragma once

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "core/fetch/pages/reader_entry.hpp"
#include "core/fetch/pages/retirement_row.hpp"

namespace quillmere {

// What one page reader gives: dated entries or model retirement rows.
struct ReaderOutput {
    struct Entries {
        std::vector<ReaderEntry> list;
        friend bool operator==(const Entries&, const Entries&) = default;
    };
    struct Retirements {
        std::vector<RetirementRow> list;
        friend bool operator==(const Retirements&, const Retirements&) = default;
    };

    std::variant<Entries, Retirements> value;

    // Each factory takes its list by value and moves it into the variant; count visits whichever
    // list is held.
    static ReaderOutput entries(std::vector<ReaderEntry> list) { return {Entries{std::move(list)}}; }
    static ReaderOutput retirements(std::vector<RetirementRow> list) { return {Retirements{std::move(list)}}; }

    // The number of entries or rows carried.
    std::size_t count() const {
        return std::visit([](const auto& output) { return output.list.size(); }, value);
    }

    // Two outputs are equal only when they hold the same alternative with equal lists.
    friend bool operator==(const ReaderOutput&, const ReaderOutput&) = default;
};

}  // namespace quillmere
