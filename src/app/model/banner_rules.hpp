#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/banner.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// What the info banner and the tray item's tooltip say while no notification server answers.
inline constexpr std::string_view notificationsMissingText =
    "Notifications can't be shown: no notification service is running.";

// What a finished watch pass tells the banner.
struct PassNews {
    // The pass found the machine offline.
    bool offline = false;
    // The sentence after a sleep, once caught up.
    std::optional<std::string> caughtUp;
    // The clock time ("14:52") the offline banner names: when the machine was last online and read something;
    // none when nothing was ever read.
    std::optional<std::string> lastKnown;
    // Why the saved-state file is not written this run, when it is not.
    std::optional<std::string> saveRefusal;
    // Why the last save of the saved-state file failed, while no later save succeeded.
    std::optional<std::string> saveFailure;
    // The connections' problem sentences, in any order.
    std::vector<std::string> problems;
    // No notification server answered: what the pass notified reaches nobody.
    bool notificationsMissing = false;
    // Something needs the user that did not when the last sleep was caught up: what the wake banner said of it no
    // longer holds.
    bool newSinceCaughtUp = false;
};

// How many things the pass that caught up a sleep found newly needing the user, each once: those it hands out to be
// notified, and those among `needs` that did not need the user before the sleep (`before`, none when that was not
// seen). What only needs the user this week is not notified, yet it is new all the same:
//
//     notified {a}, needs {a, b, c}, before {c}  -> 2
//     notified {},  needs {b},       none        -> 0
std::size_t newAtCatchUp(const std::vector<AttentionItem>& notified, const std::vector<AttentionItem>& needs,
                         const std::optional<std::set<std::string>>& before);

// The banner after a pass, from the one shown before it. A banner shown until done stays as it is. In order: a wake
// banner goes once something new needs the user since it was put up; offline shows the offline banner, online
// takes an offline banner down; a caught-up sentence shows the wake banner over anything; then, unless a wake or
// offline banner is up, the refusal to save, else the failed save, else the first problem in sorted order, else that
// notifications can't be shown is shown as info, and with none of them an info banner is taken down. A refusal to
// save or a failed save is always said: with a wake or offline banner up, after its sentence.
std::optional<Banner> bannerAfterPass(std::optional<Banner> current, const PassNews& news);

// The banner when the notification server comes or goes between passes: its going shows that notifications can't
// be shown where no banner is up; its coming takes down the banner that said so, and nothing else.
std::optional<Banner> bannerAfterNotifier(std::optional<Banner> current, bool notificationsMissing);

// The banner after a save ended: a failure (its sentence) is shown as info, or after the sentence of a wake or
// offline banner that is up; a success takes down the info banner that told of the failure before it
// (`earlierFailure`), or takes that failure off a wake or offline banner, and nothing else.
std::optional<Banner> bannerAfterSave(std::optional<Banner> current, const std::optional<std::string>& earlierFailure,
                                      const std::optional<std::string>& failure);

// "No connection. Showing what was true at 14:52. Nothing here turns amber because of it."; before anything was
// ever read there was nothing true at any time: "No connection. Nothing has been read yet."
std::string offlineBannerText(const std::optional<std::string>& lastKnown);

// "HH:mm" of a moment in the user's time zone.
std::string clockText(Date moment);

// The same when the moment falls on the day of `now`; else with its day, so that an old time is not read as today's:
// "07:12 on 24 Nov", "07:12 on 24 Nov 2025" in another year.
std::string clockText(Date moment, Date now);

// The banner a launch asks for to show a screen's edge state: "offline" and "wake" give fixed banners that name
// no real time; anything else gives none.
std::optional<Banner> launchStateBanner(const std::optional<std::string>& state);

}  // namespace quillmere
