#include "core/fetch/connectors/github_runs.hpp"

#include <algorithm>
#include <limits>

#include "core/fetch/connectors/git_remote.hpp"
#include "core/fetch/status/status_helpers.hpp"
#include "core/fetch/text/dates.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::GitHubRuns {
namespace {

using json::Json;

constexpr std::string_view originSection = R"([remote "origin"])";
constexpr std::string_view gitSuffix = ".git";

bool isSlugCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || text::isASCIIDigit(c) || c == '.' || c == '_' ||
           c == '-';
}

bool isSlugPart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && std::ranges::all_of(part, isSlugCharacter);
}

// The value of a "url = value" line: the text after the first "=", or the line itself when nothing follows
// one, trimmed of spaces and tabs.
std::string_view lineValue(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return text::trimSpacesAndTabs(line);
    const std::string_view after = line.substr(equals + 1);
    return text::trimSpacesAndTabs(after.empty() ? line.substr(0, equals) : after);
}

// The url line of the origin remote, if it has one.
std::optional<std::string_view> originURL(std::string_view gitConfig) {
    bool inOrigin = false;
    std::size_t start = 0;
    while (start <= gitConfig.size()) {
        const std::size_t end = std::min(gitConfig.find('\n', start), gitConfig.size());
        std::string_view line = gitConfig.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = text::trimSpacesAndTabs(line);
        if (line.starts_with('[')) {
            inOrigin = line == originSection;
        } else if (inOrigin && line.starts_with("url")) {
            return lineValue(line);
        }
    }
    return std::nullopt;
}

// The name a run is shown by: its "name" when that holds more than white space, else the file name of its
// workflow ("path", such as ".github/workflows/deploy.yml"), else "Workflow". Never empty.
std::string runName(const Json& object) {
    const auto usable = [](const std::optional<std::string>& value) {
        return value && !text::trimWhitespace(*value).empty();
    };
    if (auto name = StatusParser::textField(object, "name"); usable(name)) return *name;
    if (const auto path = StatusParser::textField(object, "path"); usable(path)) {
        const std::string_view file = std::string_view(*path).substr(path->rfind('/') + 1);
        if (!text::trimWhitespace(file).empty()) return std::string(file);
    }
    return "Workflow";
}

std::optional<WorkflowRun> runOf(const Json& object) {
    std::optional<Date> started = StatusParser::dateField(object, "run_started_at");
    if (!started) started = StatusParser::dateField(object, "created_at");
    if (!started) return std::nullopt;
    const Date updated = StatusParser::dateField(object, "updated_at").value_or(*started);
    return WorkflowRun{
        runName(object),
        StatusParser::textField(object, "conclusion"),
        *started,
        std::max(*started, updated),
        StatusParser::textField(object, "html_url"),
    };
}

std::optional<Json> objectBody(std::string_view body) {
    auto parsed = json::parse(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return std::move(*parsed);
}

SideSignal signal(std::string_view app, SideSignal::Outcome outcome, Date from, Date to, std::string detail,
                  const ReadWindow& window) {
    return SideSignal{std::string(app), service(), outcome, from, to, std::move(detail), window};
}

}  // namespace

ServiceRef service() { return ServiceRef::product("github", "github-actions"); }

bool isRepositorySlug(std::string_view slug) {
    const auto slash = slug.find('/');
    return slash != std::string_view::npos && isSlugPart(slug.substr(0, slash)) && isSlugPart(slug.substr(slash + 1));
}

std::optional<std::string> repo(std::string_view gitConfig, std::string_view host) {
    const auto value = originURL(gitConfig);
    if (!value) return std::nullopt;
    // The host is the address's own, compared whole: the code host's name elsewhere in the address (in a longer
    // host name, in the path, after another host) does not make it the code host's repository.
    const auto remote = GitRemote::parse(*value);
    if (!remote || !remote->isOn(host)) return std::nullopt;
    std::string_view slug = remote->path;
    if (slug.ends_with(gitSuffix)) slug.remove_suffix(gitSuffix.size());
    if (!isRepositorySlug(slug)) return std::nullopt;
    return std::string(slug);
}

std::string url(std::string_view repo, Date since, int page, std::string_view apiBase) {
    std::string address(apiBase);
    address += "/repos/";
    address += repo;
    address += "/actions/runs?per_page=100&page=";
    address += std::to_string(page);
    address += "&created=%3E%3D";
    address += Dates::dayString(since);
    return address;
}

HTTPHeaders headers(std::string_view token) {
    return {
        {"Authorization", "Bearer " + std::string(token)},
        {"Accept", "application/vnd.github+json"},
        {"X-GitHub-Api-Version", "2022-11-28"},
    };
}

std::optional<std::int64_t> total(std::string_view body) {
    const auto object = objectBody(body);
    if (!object) return std::nullopt;
    const Json* count = StatusParser::field(*object, "total_count");
    if (count == nullptr) return std::nullopt;
    if (count->is_number_unsigned()) {
        const auto value = count->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (count->is_number_integer()) return count->get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::vector<WorkflowRun>> parse(std::string_view body) {
    const auto object = objectBody(body);
    if (!object) return std::nullopt;
    const auto list = StatusParser::objectList(StatusParser::field(*object, "workflow_runs"));
    if (!list) return std::nullopt;
    std::vector<WorkflowRun> runs;
    for (const Json* element : *list) {
        if (auto run = runOf(*element)) runs.push_back(std::move(*run));
    }
    std::ranges::stable_sort(runs, {}, &WorkflowRun::started);
    return runs;
}

std::vector<SideSignal> signals(const std::vector<WorkflowRun>& runs, std::string_view app, Date from, Date to,
                                bool complete) {
    const Date windowStart = complete || runs.empty() ? from : std::max(from, runs.front().started);
    // Every signal carries the whole window the runs read cover: what they say of time outside it is nothing.
    const ReadWindow window{windowStart, to};
    Date cursor = windowStart;
    std::vector<SideSignal> out;
    for (const auto& run : runs) {
        if (run.ended < windowStart || run.started > to) continue;
        if (run.started - cursor >= quietGap) {
            out.push_back(signal(app, SideSignal::Outcome::noActivity, cursor, run.started, std::string(noRunsDetail),
                                 window));
        }
        if (run.failed()) {
            out.push_back(signal(app, SideSignal::Outcome::failed, run.started, run.ended,
                                 "Your workflow \u201c" + run.name + "\u201d failed", window));
        } else if (run.conclusion == "success") {
            out.push_back(signal(app, SideSignal::Outcome::passed, run.started, run.ended, std::string(passedDetail),
                                 window));
        }
        cursor = std::max(cursor, run.ended);
    }
    if (to - cursor >= quietGap) {
        out.push_back(signal(app, SideSignal::Outcome::noActivity, cursor, to, std::string(noRunsDetail), window));
    }
    return out;
}

}  // namespace quillmere::GitHubRuns
