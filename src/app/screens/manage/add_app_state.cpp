/*
 * Pure helpers behind the sheet's frame, each computed from its arguments alone: domain cleaning,
 * the name after a folder is picked, home-relative paths, step labels, and the bottom bar's texts
 * and enabled state.
 */
#include "app/screens/manage/add_app_state.hpp"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/model/text/domain_name.hpp"

namespace quillmere {
namespace {

// Lower-cases ASCII letters only, whatever the locale; every other byte passes through unchanged.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return text;
}

void removeAll(std::string& text, const std::string& piece) {
    // Each search resumes at the point of the last erase, so text before that point is not
    // searched again.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

}  // namespace

std::string trimmedSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

CleanedDomain cleanedDomain(const std::string& typed) {
    std::string text = lowered(trimmedSpaces(typed));
    if (text.empty()) return {};
    removeAll(text, "https://");
    removeAll(text, "http://");
    std::string first;
    std::size_t start = 0;
    // start may equal size(), so a last piece with no slash after it is still taken.
    while (start <= text.size()) {
        const auto end = std::min(text.find('/', start), text.size());
        if (end > start) {
            first = text.substr(start, end - start);
            break;
        }
        start = end + 1;
    }
    // Only a scheme, or only slashes: nothing that could be a name, said of what was typed.
    text::DomainName name = text::domainName(first.empty() ? trimmedSpaces(typed) : first);
    return {std::move(name.ascii), std::move(name.refusal)};
}

std::string cleanDomain(const std::string& typed) { return cleanedDomain(typed).host; }

std::string nameAfterChoosing(const AddAppState& state, const std::string& path) {
    if (state.nameTyped && !state.name.empty()) return state.name;
    return std::filesystem::path(path).filename().string();
}

// Trailing slashes on home are dropped, and a match needs a '/' right after it, so "/home/al/"
// acts like "/home/al". An empty or root home leaves every path as it is.
std::string shownPath(const std::string& path, const std::string& home) {
    std::string base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base.empty() || base == "/") return path;
    if (path == base) return "~";
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/')
        return "~" + path.substr(base.size());
    return path;
}

std::string stepLabel(int number, int step) {
    static const std::array<std::string, 3> titles{"Choose the repo", "Check what it uses", "Connect"};
    const std::string title = number >= 1 && number <= 3 ? titles[static_cast<std::size_t>(number - 1)] : "";
    // A step already passed gets a tick. A number outside 1 to 3 gets an empty title.
    return std::to_string(number) + " · " + title + (number < step ? " ✓" : "");
}

// At step 2 with one service ticked this gives {"Back", "Watch 1 service", true}; with none it
// gives "Watch 0 services", disabled. Step 1 needs a name that is not blank, a folder or a domain,
// and no reading running.
BottomBar bottomBar(const AddAppState& state, std::size_t ticked) {
    switch (state.step) {
    case 1: {
        const bool named = !trimmedSpaces(state.name).empty();
        const bool somewhere = state.folder.has_value() || !state.domain.empty();
        return {"Cancel", "Read it", named && somewhere && !state.reading};
    }
    case 2:
        return {"Back", "Watch " + std::to_string(ticked) + " service" + (ticked == 1 ? "" : "s"), ticked > 0};
    default: return {"Back", "Start watching", true};
    }
}

}  // namespace quillmere
