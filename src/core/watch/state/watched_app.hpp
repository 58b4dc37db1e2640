#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/stack/app_stack.hpp"

namespace quillmere {

// One app the user watches, identified by `id`.
struct WatchedApp {
    // A UUID in upper-case text (see newID); the keyring accounts and repository bookmarks of the app are
    // keyed by it, so it is compared as text.
    std::string id;
    // The name the user sees.
    std::string name;
    // The confirmed stack.
    AppStack stack;
    // The app's web domains as the user entered them; each is the key of its domain report.
    std::vector<std::string> domains;
    // The app's own addresses that the watch engine checks.
    std::vector<std::string> endpoints;

    // Whether some used service is the vendor "apple-developer" or one of its products (ids compared
    // exactly). Technologies never count.
    bool shipsToAppStore() const;

    // A fresh random (version 4) UUID in its standard upper-case text form, such as
    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", for a newly added app.
    static std::string newID();

    // Every key is required.
    static constexpr auto fields = std::tuple{
        json::field("id", &WatchedApp::id),
        json::field("name", &WatchedApp::name),
        json::field("stack", &WatchedApp::stack),
        json::field("domains", &WatchedApp::domains),
        json::field("endpoints", &WatchedApp::endpoints),
    };

    friend bool operator==(const WatchedApp&, const WatchedApp&) = default;
};

// Its coding is compiled once, in watched_app.cpp, not again in every file that reads or writes one.
extern template void decodeValue<WatchedApp>(const json::Node&, WatchedApp&);
extern template json::Json encodeValue<WatchedApp>(const WatchedApp&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::WatchedApp> : quillmere::FieldsHash<quillmere::WatchedApp> {};
