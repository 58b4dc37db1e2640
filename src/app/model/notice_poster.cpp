#include "app/model/notice_poster.hpp"

#include <variant>

#include "app/model/engine_jobs.hpp"
#include "app/platform/logging.hpp"
#include "core/fetch/http/request_sender.hpp"
#include "core/watch/lines/notice_out.hpp"

namespace quillmere {

// What a post job hands back: nothing to send with (no page stored), a request that could not be built, or the
// answer (or transport failure) of the one that was sent.
struct NoticePoster::Sent {
    struct NoPage {};
    struct NotBuilt {
        NoticeOut::Refused part;
    };
    std::variant<NoPage, NotBuilt, HTTPResult> what;
};

NoticeOutcome noticeOutcome(const HTTPResult& answer, bool update) {
    if (!answer) return {NoticeOutcome::Kind::refused, "no answer"};
    const int status = answer->status;
    if (status >= 200 && status <= 299) return {update ? NoticeOutcome::Kind::updated : NoticeOutcome::Kind::posted, {}};
    return {NoticeOutcome::Kind::refused, std::to_string(status)};
}

NoticePoster::NoticePoster(Defaults& defaults, EngineExecutor& executor, Credentials credentials, std::string apiBase,
                           Send send, QObject* parent)
    : QObject(parent), defaults_(defaults), executor_(executor), credentials_(std::move(credentials)),
      apiBase_(std::move(apiBase)), send_(send ? std::move(send) : Send([](const HTTPRequest& r) { return sendOnce(r); })) {}

bool NoticePoster::posting(const std::string& appId, const std::string& incidentId) const {
    return running_.contains({appId, incidentId});
}

std::optional<std::string> NoticePoster::postedID(const std::string& appId, const std::string& incidentId) const {
    return defaults_.postedNotice(appId, incidentId);
}

bool NoticePoster::allClearSent(const std::string& appId, const std::string& incidentId) const {
    return defaults_.postedResolved(appId, incidentId).value_or(false);
}

bool NoticePoster::post(const std::string& appId, const std::string& incidentId, const Notice& notice, bool resolved) {
    if (!running_.insert({appId, incidentId}).second) return false;
    const std::optional<std::string> stored = postedID(appId, incidentId);
    Q_EMIT postingChanged(appId, incidentId);
    executor_.run(
        this,
        guarded([credentials = credentials_, send = send_, base = apiBase_, appId, notice, resolved, stored]() -> Sent {
            const auto page = credentials(appId);
            if (!page) return {Sent::NoPage{}};
            const auto request =
                stored ? NoticeOut::statuspageUpdate(notice, page->first, page->second, *stored, resolved, base)
                       : NoticeOut::statuspage(notice, page->first, page->second, resolved, base);
            if (!request) return {Sent::NotBuilt{request.error()}};
            return {send(*request)};
        }),
        [this, appId, incidentId, update = stored.has_value(), resolved](const std::optional<Sent>& sent) {
            finish(appId, incidentId, update, resolved, sent);
        });
    return true;
}

void NoticePoster::finish(const std::string& appId, const std::string& incidentId, bool update, bool resolved,
                          const std::optional<Sent>& sent) {
    NoticeOutcome outcome{NoticeOutcome::Kind::failed, {}};
    if (!sent) {
        // The guard logged what the job threw.
    } else if (std::holds_alternative<Sent::NoPage>(sent->what)) {
        outcome = NoticeOutcome{NoticeOutcome::Kind::noKey, {}};
    } else if (const auto* refused = std::get_if<Sent::NotBuilt>(&sent->what)) {
        qCWarning(quillmereModel) << "no notice request for" << incidentId.c_str() << ":"
                            << NoticeOut::describe(refused->part).data();
        outcome = NoticeOutcome{NoticeOutcome::Kind::refused, "no answer"};
    } else if (const auto* answer = std::get_if<HTTPResult>(&sent->what)) {
        outcome = noticeOutcome(*answer, update);
        if (outcome.kind != NoticeOutcome::Kind::refused) {
            if (!update) {
                const std::string body((*answer)->body.begin(), (*answer)->body.end());
                const auto id = NoticeOut::postedID(body);
                // Recorded even without an id, so that the next press never opens a second incident.
                defaults_.setPostedNotice(appId, incidentId, id.value_or(std::string()));
                if (!id || id->empty()) outcome.kind = NoticeOutcome::Kind::postedWithoutID;
            }
            defaults_.setPostedResolved(appId, incidentId, resolved);
            defaults_.sync();
        }
    }
    running_.erase({appId, incidentId});
    Q_EMIT postingChanged(appId, incidentId);
    Q_EMIT answered(appId, incidentId, outcome);
}

}  // namespace quillmere
