#pragma once

// What the add-app sheet holds while the user works through it, and the small rules of its frame: the step
// labels, the bottom bar, the clean-up of the typed domain and how a folder's path is shown.
//
//     cleanDomain(" HTTPS://Example.COM/path ")  -> "example.com"
//     cleanDomain("Bücher.example")              -> "xn--bcher-kva.example"
//     cleanDomain("example.com:8080")            -> ""   (refused, with the sentence cleanedDomain gives)
//     shownPath("/home/al/app", "/home/al")      -> "~/app"
//     shownPath("/home/alice/app", "/home/al")   -> "/home/alice/app"
//     stepLabel(1, 2)                            -> "1 · Choose the repo ✓"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/repos/folder_bookmark.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/stack_report.hpp"

namespace quillmere {

// The sheet's own state; nothing of it is kept anywhere before the app is added.
struct AddAppState {
    // The step shown: 1, 2 or 3.
    int step = 1;
    // The app's name as typed, or the chosen folder's name while none was typed.
    std::string name;
    // The user typed the name: a folder chosen later leaves it as it is (unless it is empty).
    bool nameTyped = false;
    // The domain as typed; replaced by its cleaned form when a reading starts and when the app is added.
    std::string domain;
    // The chosen repository folder's path.
    std::optional<std::string> folder;
    std::optional<FolderBookmark> bookmark;
    std::optional<StackReport> report;
    std::optional<DomainReport> domainReport;
    // A reading is running.
    bool reading = false;
    // The ticks of the step-2 rows; a service without an entry counts as ticked.
    std::map<ServiceRef, bool> chosen;
    // Services added by hand, in the order added, without repeats.
    std::vector<ServiceRef> added;
    // How long the last reading took, the repository and the domain together.
    double seconds = 0;
    std::string githubToken;
    std::string stripeKey;
    // What the sheet says went wrong with the last thing asked of it; none when nothing did.
    std::optional<std::string> problem;
};

// The typed domain as a bare lower-case host: spaces and tabs trimmed, lower-cased, every "https://" and then
// every "http://" removed, the first piece between slashes, in its ASCII form. A piece that cannot be a domain
// (an address, a port, empty labels, a single label) gives no host and the sentence that says why; nothing typed
// gives neither.
struct CleanedDomain {
    std::string host;
    std::optional<std::string> problem;

    friend bool operator==(const CleanedDomain&, const CleanedDomain&) = default;
};
CleanedDomain cleanedDomain(const std::string& typed);
// Only the host of `cleanedDomain`.
std::string cleanDomain(const std::string& typed);

// The name after the folder at `path` is chosen: the folder's name, unless the user typed a name that is not empty.
//     nothing typed, "/home/al/shop" chosen, then "/home/al/blog" -> "shop", then "blog"
//     "Mossgrove" typed, a folder chosen                           -> "Mossgrove"
std::string nameAfterChoosing(const AddAppState& state, const std::string& path);

// The path with the home folder shown as "~" when the path is the home folder or lies inside it.
std::string shownPath(const std::string& path, const std::string& home);

// The header's label of step `number` while `step` is shown.
std::string stepLabel(int number, int step);

// The text trimmed of spaces and tabs at both ends.
std::string trimmedSpaces(const std::string& text);

struct BottomBar {
    std::string left;
    std::string right;
    bool rightEnabled = false;

    friend bool operator==(const BottomBar&, const BottomBar&) = default;
};

// The left and right buttons at the state's step; the right one at step 2 counts `ticked` services.
BottomBar bottomBar(const AddAppState& state, std::size_t ticked);

}  // namespace quillmere
