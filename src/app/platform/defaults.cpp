#include "app/platform/defaults.hpp"

#include <limits>

#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include "app/platform/application_id.hpp"
#include "app/platform/qt_text.hpp"

namespace quillmere {

namespace {

// Names of the settings, as stored.
constexpr const char* menuBarKey = "menuBar";
constexpr const char* askedBackgroundKey = "askedBackground";
constexpr const char* statusEveryKey = "statusEvery";
constexpr const char* releasesEveryKey = "releasesEvery";
constexpr const char* quietHoursKey = "quietHours";
constexpr const char* quietFromKey = "quietFrom";
constexpr const char* quietToKey = "quietTo";
constexpr const char* followMacAccentKey = "followMacAccent";
constexpr const char* repoBookmarksKey = "repoBookmarks";
constexpr const char* ratingIncidentsKey = "ratingIncidents";
constexpr const char* ratingMomentKey = "ratingMoment";
// A window's frame is kept under this prefix and the window's name.
constexpr const char* windowGeometryPrefix = "windowFrame:";
// A profile's key ledger is kept under this prefix and the profile's state file, percent-encoded whole.
constexpr const char* keyLedgerPrefix = "keyLedger:";
constexpr const char* typedEntry = "typed";
constexpr const char* removedEntry = "removed";

QString keyLedgerKey(const std::string& profile) {
    return QString::fromLatin1(keyLedgerPrefix) + QString::fromLatin1(QUrl::toPercentEncoding(qt(profile)));
}
// The line of saves a profile is on is kept under this prefix and the profile's state file, percent-encoded whole.
constexpr const char* stateLinePrefix = "stateLine:";
QString stateLineKey(const std::string& profile) {
    return QString::fromLatin1(stateLinePrefix) + QString::fromLatin1(QUrl::toPercentEncoding(qt(profile)));
}

constexpr int defaultQuietFrom = 22;
constexpr int defaultQuietTo = 8;

// The settings file treats "/" as a group separator: everything but letters, digits, "-._~" and ":" is
// percent-encoded, so "posted:A:inc/1" is stored as "posted:A:inc%2F1", one key.
QString storedKey(const std::string& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(qt(name), QByteArrayLiteral(":")));
}

// The stored keys of a posted notice's two records: "posted:", the app id, ":" and the incident id, each id
// percent-encoded whole (":" and "%" too), so no id can reach into the other's place or the ":resolved" ending:
// for ids without ":" these are the keys `storedKey` always made of the plain names.
QString postedKey(const std::string& appId, const std::string& incidentId) {
    return QStringLiteral("posted:") + QString::fromLatin1(QUrl::toPercentEncoding(qt(appId))) + QLatin1Char(':') +
           QString::fromLatin1(QUrl::toPercentEncoding(qt(incidentId)));
}
QString postedResolvedKey(const std::string& appId, const std::string& incidentId) {
    return postedKey(appId, incidentId) + QStringLiteral(":resolved");
}

// The key earlier versions stored the same record under, ":" left as it is in both ids, when it differs from the
// key above (the incident id holds ":") and can mean nothing else. App ids hold no ":" (one that does gives
// none: its key could be another app's); a notice's key whose incident id ends in ":resolved" is also the
// all-clear record of another incident, so it gives none either. An all-clear record's key could also be a
// notice's of an incident whose id ends in ":resolved", but the two hold values of different kinds (a flag, a
// page's incident id), and a value of the wrong kind reads as nothing.
std::optional<QString> earlierPostedKey(const std::string& appId, const std::string& incidentId, bool resolved) {
    if (appId.find(':') != std::string::npos || incidentId.find(':') == std::string::npos) return std::nullopt;
    if (!resolved && incidentId.ends_with(":resolved")) return std::nullopt;
    return storedKey("posted:" + appId + ":" + incidentId + (resolved ? ":resolved" : ""));
}

// Settings files hold text: a bool written here reads back as "true" or "false".
std::optional<bool> asBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        if (value.toString() == QLatin1String("true")) return true;
        if (value.toString() == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

std::optional<int> asInt(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong wide = value.toLongLong(&ok);
        if (!ok || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(wide);
    }
    case QMetaType::QString: {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 10);
        return ok ? std::optional(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> asBytes(const QVariant& value) {
    if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toByteArray();
}

std::optional<std::string> asString(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

// A list of texts; a settings file writes a one-element list back as a single text. Anything else is no list.
std::optional<std::vector<std::string>> asStrings(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return std::vector<std::string>{value.toString().toStdString()};
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    for (const QVariant& element : value.toList()) {
        const auto string = asString(element);
        if (!string) return std::nullopt;
        strings.push_back(*string);
    }
    return strings;
}

}  // namespace

void Defaults::store(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    Q_EMIT changed(key);
}

Defaults::Defaults()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, applicationId())) {}

Defaults::Defaults(const QString& path) : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

Defaults::~Defaults() = default;

bool Defaults::menuBar() const { return asBool(settings_->value(storedKey(menuBarKey))).value_or(false); }
void Defaults::setMenuBar(bool on) { store(storedKey(menuBarKey), on); }

bool Defaults::askedBackground() const {
    return asBool(settings_->value(storedKey(askedBackgroundKey))).value_or(false);
}
void Defaults::setAskedBackground(bool asked) { store(storedKey(askedBackgroundKey), asked); }

int Defaults::statusEvery() const { return asInt(settings_->value(storedKey(statusEveryKey))).value_or(0); }
void Defaults::setStatusEvery(int seconds) { store(storedKey(statusEveryKey), seconds); }

int Defaults::releasesEvery() const { return asInt(settings_->value(storedKey(releasesEveryKey))).value_or(0); }
void Defaults::setReleasesEvery(int seconds) { store(storedKey(releasesEveryKey), seconds); }

std::optional<bool> Defaults::quietHours() const { return asBool(settings_->value(storedKey(quietHoursKey))); }
void Defaults::setQuietHours(bool on) { store(storedKey(quietHoursKey), on); }

int Defaults::quietFrom() const {
    return asInt(settings_->value(storedKey(quietFromKey))).value_or(defaultQuietFrom);
}
void Defaults::setQuietFrom(int hour) { store(storedKey(quietFromKey), hour); }

int Defaults::quietTo() const { return asInt(settings_->value(storedKey(quietToKey))).value_or(defaultQuietTo); }
void Defaults::setQuietTo(int hour) { store(storedKey(quietToKey), hour); }

bool Defaults::followMacAccent() const {
    return asBool(settings_->value(storedKey(followMacAccentKey))).value_or(false);
}
void Defaults::setFollowMacAccent(bool follow) { store(storedKey(followMacAccentKey), follow); }

std::map<std::string, QByteArray> Defaults::repoBookmarks() const {
    const QVariant stored = settings_->value(storedKey(repoBookmarksKey));
    if (stored.typeId() != QMetaType::QVariantMap) return {};
    std::map<std::string, QByteArray> bookmarks;
    const QVariantMap map = stored.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const auto bytes = asBytes(entry.value());
        if (!bytes) return {};
        bookmarks.emplace(entry.key().toStdString(), *bytes);
    }
    return bookmarks;
}
void Defaults::setRepoBookmarks(const std::map<std::string, QByteArray>& bookmarks) {
    QVariantMap map;
    for (const auto& [appId, bytes] : bookmarks) map.insert(qt(appId), bytes);
    store(storedKey(repoBookmarksKey), map);
}

std::vector<std::string> Defaults::ratingIncidents() const {
    return asStrings(settings_->value(storedKey(ratingIncidentsKey))).value_or(std::vector<std::string>{});
}
void Defaults::setRatingIncidents(const std::vector<std::string>& ids) {
    QStringList list;
    for (const auto& id : ids) list.append(qt(id));
    store(storedKey(ratingIncidentsKey), list);
}

std::optional<QByteArray> Defaults::ratingMoment() const {
    return asBytes(settings_->value(storedKey(ratingMomentKey)));
}
void Defaults::setRatingMoment(const QByteArray& json) { store(storedKey(ratingMomentKey), json); }

std::optional<std::string> Defaults::postedNotice(const std::string& appId, const std::string& incidentId) const {
    if (auto notice = asString(settings_->value(postedKey(appId, incidentId)))) return notice;
    const auto earlier = earlierPostedKey(appId, incidentId, false);
    return earlier ? asString(settings_->value(*earlier)) : std::nullopt;
}
void Defaults::setPostedNotice(const std::string& appId, const std::string& incidentId,
                               const std::string& noticeId) {
    store(postedKey(appId, incidentId), qt(noticeId));
}

std::optional<bool> Defaults::postedResolved(const std::string& appId, const std::string& incidentId) const {
    if (auto resolved = asBool(settings_->value(postedResolvedKey(appId, incidentId)))) return resolved;
    const auto earlier = earlierPostedKey(appId, incidentId, true);
    return earlier ? asBool(settings_->value(*earlier)) : std::nullopt;
}
void Defaults::setPostedResolved(const std::string& appId, const std::string& incidentId, bool resolved) {
    store(postedResolvedKey(appId, incidentId), resolved);
}

KeyLedger Defaults::keyLedger(const std::string& profile) const {
    const QVariant stored = settings_->value(keyLedgerKey(profile));
    if (stored.typeId() != QMetaType::QVariantMap) return {};
    KeyLedger ledger;
    const QVariantMap map = stored.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        // [kind, app], and the line and serial of the state file's mark when one was known.
        const auto parts = asStrings(entry.value());
        // An entry this version cannot read proves nothing, so it is left out.
        if (!parts || (parts->size() != 2 && parts->size() != 4) || (*parts)[1].empty()) continue;
        const std::string& kind = (*parts)[0];
        if (kind != typedEntry && kind != removedEntry) continue;
        std::optional<StateMark> noted;
        if (parts->size() == 4) {
            bool number = false;
            const qlonglong serial = QString::fromStdString((*parts)[3]).toLongLong(&number, 10);
            if ((*parts)[2].empty() || !number) continue;
            noted = StateMark{(*parts)[2], serial};
        }
        ledger[entry.key().toStdString()] = KeyLedgerEntry{
            kind == typedEntry ? KeyLedgerEntry::Kind::typed : KeyLedgerEntry::Kind::removed, (*parts)[1], noted};
    }
    return ledger;
}
void Defaults::setKeyLedger(const std::string& profile, const KeyLedger& ledger) {
    if (ledger.empty()) {
        settings_->remove(keyLedgerKey(profile));
    } else {
        QVariantMap map;
        for (const auto& [account, entry] : ledger) {
            QStringList parts{
                QString::fromLatin1(entry.kind == KeyLedgerEntry::Kind::typed ? typedEntry : removedEntry),
                qt(entry.app)};
            if (entry.noted) parts << qt(entry.noted->line) << QString::number(entry.noted->serial);
            map.insert(qt(account), parts);
        }
        settings_->setValue(keyLedgerKey(profile), map);
    }
    // Written through at once: the ledger speaks of keys already in the keyring (or on their way), and a process
    // that ends without unwinding (killed, or gone through exit) would otherwise lose what it noted last.
    settings_->sync();
    Q_EMIT changed(keyLedgerKey(profile));
}

std::optional<std::string> Defaults::stateLine(const std::string& profile) const {
    auto line = asString(settings_->value(stateLineKey(profile)));
    if (line && line->empty()) return std::nullopt;
    return line;
}
void Defaults::setStateLine(const std::string& profile, const std::string& line) {
    settings_->setValue(stateLineKey(profile), qt(line));
    // Written through at once, as the ledger is: the two go together.
    settings_->sync();
    Q_EMIT changed(stateLineKey(profile));
}

std::optional<QByteArray> Defaults::windowGeometry(const QString& name) const {
    return asBytes(settings_->value(storedKey(windowGeometryPrefix + name.toStdString())));
}
void Defaults::setWindowGeometry(const QString& name, const QByteArray& geometry) {
    store(storedKey(windowGeometryPrefix + name.toStdString()), geometry);
}

QString Defaults::fileName() const { return settings_->fileName(); }

void Defaults::sync() { settings_->sync(); }

}  // namespace quillmere
