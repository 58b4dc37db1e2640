#include "app/model/banner_rules.hpp"

#include <algorithm>

#include <QDateTime>
#include <QLocale>

namespace quillmere {

namespace {

// The offline or wake banner with a failing save said after its own sentence, once.
Banner withSentence(Banner banner, const std::string& sentence) {
    if (!banner.text.ends_with(" " + sentence)) banner.text += " " + sentence;
    return banner;
}

// The same banner without that sentence after its own.
Banner withoutSentence(Banner banner, const std::string& sentence) {
    const std::string said = " " + sentence;
    if (banner.text.ends_with(said)) banner.text.resize(banner.text.size() - said.size());
    return banner;
}

}  // namespace

std::size_t newAtCatchUp(const std::vector<AttentionItem>& notified, const std::vector<AttentionItem>& needs,
                         const std::optional<std::set<std::string>>& before) {
    std::set<std::string> found;
    for (const AttentionItem& item : notified) found.insert(item.id);
    if (before) {
        for (const AttentionItem& item : needs)
            if (!before->contains(item.id)) found.insert(item.id);
    }
    return found.size();
}

std::optional<Banner> bannerAfterPass(std::optional<Banner> current, const PassNews& news) {
    if (current && current->untilDone) return current;
    std::optional<Banner> banner = std::move(current);
    if (news.newSinceCaughtUp && banner && banner->kind == Banner::Kind::wake) banner.reset();
    if (news.offline) {
        banner = Banner{Banner::Kind::offline, offlineBannerText(news.lastKnown)};
    } else if (banner && banner->kind == Banner::Kind::offline) {
        banner.reset();
    }
    if (news.caughtUp) banner = Banner{Banner::Kind::wake, *news.caughtUp};

    const std::optional<std::string> unsaved = news.saveRefusal ? news.saveRefusal : news.saveFailure;
    std::optional<std::string> info = unsaved;
    if (!info && !news.problems.empty()) info = *std::min_element(news.problems.begin(), news.problems.end());
    if (!info && news.notificationsMissing) info = std::string(notificationsMissingText);
    const bool infoMayShow = !banner || banner->kind == Banner::Kind::info;
    if (info && infoMayShow) {
        banner = Banner{Banner::Kind::info, *info};
    } else if (!info && banner && banner->kind == Banner::Kind::info) {
        banner.reset();
    }
    // What is not saved is always said: after the offline or wake sentence when one of them is up.
    if (unsaved && !infoMayShow) banner = withSentence(*banner, *unsaved);
    return banner;
}

std::optional<Banner> bannerAfterNotifier(std::optional<Banner> current, bool notificationsMissing) {
    const Banner missing{Banner::Kind::info, std::string(notificationsMissingText)};
    if (notificationsMissing) return current ? current : missing;
    return current == missing ? std::nullopt : current;
}

std::optional<Banner> bannerAfterSave(std::optional<Banner> current, const std::optional<std::string>& earlierFailure,
                                      const std::optional<std::string>& failure) {
    const bool infoMayShow = !current || current->kind == Banner::Kind::info;
    if (!infoMayShow) {
        // The offline or wake sentence stays; the failure is said after it, in place of the earlier one.
        Banner banner = earlierFailure ? withoutSentence(*current, *earlierFailure) : *current;
        return failure ? withSentence(std::move(banner), *failure) : banner;
    }
    if (failure) return Banner{Banner::Kind::info, *failure};
    if (earlierFailure && current == Banner{Banner::Kind::info, *earlierFailure}) return std::nullopt;
    return current;
}

std::string offlineBannerText(const std::optional<std::string>& lastKnown) {
    if (!lastKnown) return "No connection. Nothing has been read yet.";
    return "No connection. Showing what was true at " + *lastKnown + ". Nothing here turns amber because of it.";
}

std::string clockText(Date moment) {
    const auto local = QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count()).toLocalTime();
    return local.toString(QStringLiteral("HH:mm")).toStdString();
}

std::string clockText(Date moment, Date now) {
    const auto local = QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count()).toLocalTime();
    const auto today = QDateTime::fromMSecsSinceEpoch(now.time_since_epoch().count()).toLocalTime();
    if (local.date() == today.date()) return clockText(moment);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QString day = british.toString(local.date(), local.date().year() == today.date().year()
                                                           ? QStringLiteral("d MMM")
                                                           : QStringLiteral("d MMM yyyy"));
    return clockText(moment) + " on " + day.toStdString();
}

std::optional<Banner> launchStateBanner(const std::optional<std::string>& state) {
    if (state == "offline") return Banner{Banner::Kind::offline, offlineBannerText(std::string("14:52"))};
    if (state == "wake") {
        return Banner{Banner::Kind::wake, "Your computer slept for 7 h 12 min. Caught up: nothing new needs you."};
    }
    return std::nullopt;
}

}  // namespace quillmere
