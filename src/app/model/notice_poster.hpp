#pragma once

// Posts customer notices to apps' hosted status pages and keeps the records of what went out. It belongs to the
// model, not to the incident screen, so an answer that comes after the user left the screen (or closed the
// window) is still recorded: the status page's id of a created incident is stored whatever is on screen, and the
// next press sends an update of it instead of opening a second incident.
//
// One post at a time per app and incident. The app's page id and key are read from the keyring on the executor,
// only when a post starts; the records are read and written on the main thread:
//
//     "posted:<app id>:<incident id>"           the status page's id of the incident created for the notice (empty
//                                               when the accepted answer did not name it)
//     "posted:<app id>:<incident id>:resolved"  whether the last accepted post or update was the all-clear
//
// with each id percent-encoded in the key (see Defaults), so an incident id holding ":" keeps records of its own.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <QObject>

#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/fetch/http/http_request.hpp"
#include "core/watch/lines/notice.hpp"

namespace quillmere {

// What became of one post.
struct NoticeOutcome {
    enum class Kind {
        // A new notice was accepted.
        posted,
        // A new notice was accepted, but its answer named no incident: it is recorded as posted, so no second new
        // incident is opened for it, and it can no longer be updated from here.
        postedWithoutID,
        // The update of a notice posted before was accepted.
        updated,
        // Anything else; nothing was recorded.
        refused,
        // The keyring holds no page id and key for the app; nothing was sent.
        noKey,
        // The post stopped with an error of the program's own; whether it reached the page is not known.
        failed,
    };
    Kind kind = Kind::refused;
    // `refused`: the answer's status code in decimal, or "no answer".
    std::string reason;

    friend bool operator==(const NoticeOutcome&, const NoticeOutcome&) = default;
};

class NoticePoster : public QObject {
    Q_OBJECT

public:
    // An app's status-page id and key by app id, or nothing; called on the executor's threads.
    using Credentials = std::function<std::optional<std::pair<std::string, std::string>>(const std::string& appId)>;
    // Sends one request and waits for its answer; called on the executor's threads.
    using Send = std::function<HTTPResult(const HTTPRequest&)>;

    // `apiBase`: the status-page provider's REST API base address. `defaults` and `executor` must outlive this.
    NoticePoster(Defaults& defaults, EngineExecutor& executor, Credentials credentials, std::string apiBase,
                 Send send = {}, QObject* parent = nullptr);

    // Whether a post for the app and incident is under way.
    bool posting(const std::string& appId, const std::string& incidentId) const;
    // The status page's id of the incident created for this notice, when one was stored (empty when the notice
    // was accepted but its answer named no incident).
    std::optional<std::string> postedID(const std::string& appId, const std::string& incidentId) const;
    // Whether the last accepted post or update was sent with the incident resolved.
    bool allClearSent(const std::string& appId, const std::string& incidentId) const;

    // Starts posting `notice` (an update when an id is stored for the pair, else a new notice) and returns true;
    // does nothing and returns false while a post for the pair runs.
    bool post(const std::string& appId, const std::string& incidentId, const Notice& notice, bool resolved);

Q_SIGNALS:
    // A post for the pair started or ended.
    void postingChanged(const std::string& appId, const std::string& incidentId);
    // A post for the pair ended, with its outcome. The records are written before this is emitted.
    void answered(const std::string& appId, const std::string& incidentId,
                  const std::optional<quillmere::NoticeOutcome>& outcome);

private:
    struct Sent;
    void finish(const std::string& appId, const std::string& incidentId, bool update, bool resolved,
                const std::optional<Sent>& sent);

    Defaults& defaults_;
    EngineExecutor& executor_;
    Credentials credentials_;
    std::string apiBase_;
    Send send_;
    std::set<std::pair<std::string, std::string>> running_;
};

// The outcome of an answer to a post (`update`: the request updated a stored notice): 200 to 299 is accepted,
// anything else refused with its status code. An accepted new notice is `posted`; the poster tells
// `postedWithoutID` apart once it has read the answer.
NoticeOutcome noticeOutcome(const HTTPResult& answer, bool update);

}  // namespace quillmere
