// Sorts thousands of random attention lists under the standard library's debug mode, which checks every index
// and iterator (and, in the test build, under the address and undefined-behaviour sanitizers too), with levels
// that mix deadlines and other kinds (a comparison that is not a strict weak ordering).
// A plain program rather than a GoogleTest one: the test library is built without debug mode, and containers
// must not cross between the two. Exits with 1 and says which round failed.

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/stable_merge_sort.hpp"

namespace {

using quillmere::AttentionItem;
using quillmere::Level;

std::vector<AttentionItem> randomItems(std::mt19937& random, std::size_t count, bool mixKindsWithinALevel) {
    std::uniform_int_distribution<int> level(0, 2);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> day(0, 9);
    std::vector<AttentionItem> items;
    for (std::size_t i = 0; i < count; ++i) {
        AttentionItem item;
        item.id = std::to_string(i);
        item.level = static_cast<Level>(level(random));
        item.kind = static_cast<AttentionItem::Kind>(kind(random));
        if (!mixKindsWithinALevel)
            item.kind = item.level == Level::actNow ? AttentionItem::Kind::deadline : AttentionItem::Kind::incident;
        if (const int d = day(random); d > 0) item.date = *quillmere::civilDate(2026, 3, d, 12);
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> idsOf(const std::vector<AttentionItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

bool fail(const char* what, int round) {
    std::fprintf(stderr, "%s in round %d\n", what, round);
    return false;
}

bool mixedListsSortIntoAPermutationWithLevelsDescending() {
    std::mt19937 random(4108);
    for (int round = 0; round < 3000; ++round) {
        const auto original = randomItems(random, static_cast<std::size_t>(round % 200), true);
        auto items = original;
        quillmere::stableMergeSort(items, quillmere::Attention::comesBefore);
        auto sortedIds = idsOf(items);
        auto originalIds = idsOf(original);
        std::sort(sortedIds.begin(), sortedIds.end());
        std::sort(originalIds.begin(), originalIds.end());
        if (sortedIds != originalIds) return fail("not a permutation", round);
        for (std::size_t i = 1; i < items.size(); ++i)
            if (items[i - 1].level < items[i].level) return fail("levels out of order", round);
    }
    return true;
}

bool consistentListsSortAsAStableSortDoes() {
    std::mt19937 random(20260302);
    for (int round = 0; round < 2000; ++round) {
        auto items = randomItems(random, static_cast<std::size_t>(1 + round % 60), false);
        auto reference = items;
        std::stable_sort(reference.begin(), reference.end(), quillmere::Attention::comesBefore);
        quillmere::stableMergeSort(items, quillmere::Attention::comesBefore);
        if (idsOf(items) != idsOf(reference)) return fail("differs from a stable sort", round);
    }
    return true;
}

}  // namespace

int main() {
    const bool mixed = mixedListsSortIntoAPermutationWithLevelsDescending();
    const bool consistent = consistentListsSortAsAStableSortDoes();
    return mixed && consistent ? 0 : 1;
}
