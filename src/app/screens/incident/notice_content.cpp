#include "app/screens/incident/notice_content.hpp"

namespace quillmere {

namespace NoticeTexts {

std::string outcomeLine(const NoticeOutcome& outcome, const std::string& time) {
    switch (outcome.kind) {
    case NoticeOutcome::Kind::posted: return "Posted to your status page at " + time + ".";
    case NoticeOutcome::Kind::postedWithoutID:
        return "Posted to your status page at " + time +
               ". Statuspage's answer didn't name the new incident, so post the all-clear on the status page itself.";
    case NoticeOutcome::Kind::updated: return "Updated on your status page at " + time + ".";
    case NoticeOutcome::Kind::noKey:
        return "The status page's ID and key for this app aren't in the keyring. Add them in Settings › Connections. "
               "Nothing was posted.";
    case NoticeOutcome::Kind::failed:
        return "Posting stopped with an error, so it isn't known whether the notice reached your status page. Look "
               "there before trying again.";
    case NoticeOutcome::Kind::refused: break;
    }
    return "Statuspage didn't accept it (" + outcome.reason + "). Nothing was posted.";
}

std::string bannerFailure(const std::string& reason) {
    return "The banner file couldn't be saved (" + reason + "). Nothing was written.";
}

}  // namespace NoticeTexts

namespace {

bool startsWith(const std::optional<std::string>& text, std::string_view start) {
    return text && text->starts_with(start);
}

NoticePanelContent statusPage(const NoticeState& state) {
    if (state.isDemo) return {{}, NoticeAction::samplePost, "Post to status page", true};
    if (!state.connected) return {{}, NoticeAction::connectHint, {}, false};
    NoticePanelContent content{{}, NoticeAction::statusPage, {}, true};
    content.button = state.posting ? "Posting…" : state.stored ? "Post the all-clear" : "Post to status page";
    const bool done = state.stored && (state.storedWithoutID || state.allClearSent || !state.resolved);
    content.enabled = !done && !state.posting && !startsWith(state.posted, "Posted") &&
                      !startsWith(state.posted, "Updated");
    return content;
}

}  // namespace

NoticePanelContent noticePanelContent(const NoticeState& state) {
    NoticePanelContent content;
    switch (state.channel) {
    case NoticeChannel::statusPage: content = statusPage(state); break;
    case NoticeChannel::banner: content = {{}, NoticeAction::saveBanner, "Save the banner file…", true}; break;
    case NoticeChannel::copy: content = {{}, NoticeAction::copy, state.copied ? "Copied" : "Copy the notice", true}; break;
    }
    content.heading = state.resolved ? "The all-clear" : "Tell your customers";
    return content;
}

}  // namespace quillmere
