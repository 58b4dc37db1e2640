#pragma once

// What the customer-notice panel shows, worked out from plain values: its heading, which action the chosen channel
// offers (and the button's title and whether it can be pressed), and the outcome lines.
//
//     open incident, status page connected, nothing stored      -> "Post to status page", enabled
//     open incident, a notice stored                             -> "Post the all-clear", disabled
//     resolved incident, a notice stored, all-clear not yet sent -> "Post the all-clear", enabled
//     a post running                                             -> "Posting…", disabled
//     a notice stored whose answer named no incident             -> "Post the all-clear", disabled for good
//     no status page stored                                      -> the hint to connect one, no button
//     sample data                                                -> "Post to status page", enabled, sends nothing

#include <optional>
#include <string>
#include <string_view>

#include "app/model/notice_poster.hpp"

namespace quillmere {

// The panel's channels, in the picker's order.
enum class NoticeChannel {
    statusPage,
    banner,
    copy,
};

// What the action row offers for the chosen channel.
enum class NoticeAction {
    // The status-page button of the sample data: it only says that nothing was posted.
    samplePost,
    // No status page stored: a hint instead of a button.
    connectHint,
    statusPage,
    saveBanner,
    copy,
};

struct NoticeState {
    bool resolved = false;
    NoticeChannel channel = NoticeChannel::statusPage;
    bool isDemo = false;
    bool connected = false;
    // A notice for this app and incident is stored (its status-page id is recorded).
    bool stored = false;
    // The stored notice was accepted without naming its incident, so it cannot be updated from here.
    bool storedWithoutID = false;
    // The last accepted post or update went out with the incident resolved.
    bool allClearSent = false;
    bool posting = false;
    // The outcome line of the last notice action.
    std::optional<std::string> posted;
    bool copied = false;
};

struct NoticePanelContent {
    std::string heading;
    NoticeAction action = NoticeAction::statusPage;
    // The button's title; empty for the hint.
    std::string button;
    bool enabled = true;

    friend bool operator==(const NoticePanelContent&, const NoticePanelContent&) = default;
};

namespace NoticeTexts {

inline constexpr std::string_view drafted = "Drafted on this computer";
inline constexpr std::string_view caption =
    "Plain words, no blame, no promised times. Nothing is posted until you press the button.";
inline constexpr std::string_view connectHint =
    "Connect your Atlassian Statuspage in Settings › Connections to post from here.";
inline constexpr std::string_view sampleOutcome = "Sample data: nothing was posted.";
// Shown while a notice stored without its incident's id leaves nothing to press.
inline constexpr std::string_view withoutID =
    "This notice is on your status page, but Statuspage's answer didn't name its incident. Post the all-clear "
    "on the status page itself.";
inline constexpr std::string_view channelLabels[] = {"Status page", "In-app banner", "Copy"};

// The outcome line of an answered post; `time` is the local time as "HH:mm".
std::string outcomeLine(const NoticeOutcome& outcome, const std::string& time);

// The line that tells a banner file could not be written, with the reason it failed.
std::string bannerFailure(const std::string& reason);

}  // namespace NoticeTexts

NoticePanelContent noticePanelContent(const NoticeState& state);

}  // namespace quillmere
