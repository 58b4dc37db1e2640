#include "app/model/unique_name.hpp"

#include <algorithm>

#include <QString>

namespace quillmere {
namespace {

// Spaces of every script and the tab; line breaks are not trimmed.
bool isBlank(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

std::string cleaned(std::string_view proposal) {
    QString text = QString::fromUtf8(proposal.data(), static_cast<qsizetype>(proposal.size()));
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    text = text.mid(begin, end - begin);
    const QChar dash(0x2013);
    text.replace(QLatin1Char(':'), dash);
    text.replace(QLatin1Char('|'), dash);
    return text.toStdString();
}

bool taken(const std::string& name, const std::vector<WatchedApp>& apps) {
    return std::any_of(apps.begin(), apps.end(), [&name](const WatchedApp& app) { return app.name == name; });
}

}  // namespace

std::string uniqueName(std::string_view proposal, const std::vector<WatchedApp>& apps) {
    std::string name = cleaned(proposal);
    if (name.empty()) name = "My app";
    if (!taken(name, apps)) return name;
    for (int number = 2;; ++number) {
        std::string numbered = name + " " + std::to_string(number);
        if (!taken(numbered, apps)) return numbered;
    }
}

}  // namespace quillmere
