#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "app/platform/keyring/key_ledger.hpp"

class QSettings;
class QVariant;

namespace quillmere {

// The stored names of the settings the settings window offers, as `Defaults::changed` tells them.
namespace DefaultsKey {
inline const QString menuBar = QStringLiteral("menuBar");
inline const QString statusEvery = QStringLiteral("statusEvery");
inline const QString releasesEvery = QStringLiteral("releasesEvery");
inline const QString quietHours = QStringLiteral("quietHours");
inline const QString quietFrom = QStringLiteral("quietFrom");
inline const QString quietTo = QStringLiteral("quietTo");
inline const QString followMacAccent = QStringLiteral("followMacAccent");
}  // namespace DefaultsKey

// The user defaults: every setting of the application, each with its key, type and default, over one settings
// file. A key never written reads as its default; a stored value of the wrong type reads as the default too (an
// hour of "22.5" is no hour). Keys are percent-encoded on the way in, so an id holding "/" stays one key.
// The settings file tells no one of a change, so this object does: every setter emits `changed` with the key it
// wrote, and the readers that follow a setting at once (the tint, the tray item) listen.
class Defaults : public QObject {
    Q_OBJECT

public:
    // The user's settings file, named after the application id.
    Defaults();
    // A settings file of the caller's choosing (INI format); tests use a scratch file.
    explicit Defaults(const QString& path);
    ~Defaults();
    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

    // "menuBar": keep watching from the tray item after the last window closes. false when absent.
    bool menuBar() const;
    void setMenuBar(bool on);

    // "askedBackground": the background question was answered. false when absent.
    bool askedBackground() const;
    void setAskedBackground(bool asked);

    // "statusEvery" and "releasesEvery": poll floors in seconds; 0 (also when absent) means no floor.
    int statusEvery() const;
    void setStatusEvery(int seconds);
    int releasesEvery() const;
    void setReleasesEvery(int seconds);

    // "quietHours": absent is distinct from false; absent counts as on.
    std::optional<bool> quietHours() const;
    void setQuietHours(bool on);

    // "quietFrom" and "quietTo": hours 0 to 23; 22 and 8 when absent or not an integer.
    int quietFrom() const;
    void setQuietFrom(int hour);
    int quietTo() const;
    void setQuietTo(int hour);

    // "followMacAccent": the accent follows the desktop's accent colour. false when absent.
    bool followMacAccent() const;
    void setFollowMacAccent(bool follow);

    // "repoBookmarks": app id -> the stored reference to its repository folder. A map holding any value that
    // is not bytes reads as empty.
    std::map<std::string, QByteArray> repoBookmarks() const;
    void setRepoBookmarks(const std::map<std::string, QByteArray>& bookmarks);

    // "ratingIncidents": incident ids counted for the rating moment; empty when absent.
    std::vector<std::string> ratingIncidents() const;
    void setRatingIncidents(const std::vector<std::string>& ids);

    // "ratingMoment": the JSON of the rating record; absent when never written or not bytes.
    std::optional<QByteArray> ratingMoment() const;
    void setRatingMoment(const QByteArray& json);

    // "posted:" + app id + ":" + incident id: the status page's id of the notice posted for that incident, and
    // the same key + ":resolved": whether the last post was the all-clear. Each id is percent-encoded whole, ":"
    // included, so no two incidents share a record; records stored before with ":" unencoded are still read
    // where their key can mean only this incident's record.
    std::optional<std::string> postedNotice(const std::string& appId, const std::string& incidentId) const;
    void setPostedNotice(const std::string& appId, const std::string& incidentId, const std::string& noticeId);
    std::optional<bool> postedResolved(const std::string& appId, const std::string& incidentId) const;
    void setPostedResolved(const std::string& appId, const std::string& incidentId, bool resolved);

    // "keyLedger:" + the profile's state file: what the profile did to the shared keyring that the file does not
    // show yet (key_ledger.hpp). Each profile has its own; empty when absent, and an entry that cannot be read is
    // left out. Each change is written to the file before the setter returns.
    KeyLedger keyLedger(const std::string& profile) const;
    void setKeyLedger(const std::string& profile, const KeyLedger& ledger);

    // "stateLine:" + the profile's state file: the line of saves the profile went on with at its last start
    // (state_mark.hpp), for a start that finds no file to go on with it; absent when never written. Each change is
    // written to the file before the setter returns.
    std::optional<std::string> stateLine(const std::string& profile) const;
    void setStateLine(const std::string& profile, const std::string& line);

    // A window's remembered frame (Qt's saved geometry) under its name; absent when never saved or not bytes.
    std::optional<QByteArray> windowGeometry(const QString& name) const;
    void setWindowGeometry(const QString& name, const QByteArray& geometry);

    // The settings file's path. Another `Defaults` made with it shares what this one has set, even before it is
    // written: that is how a helper thread stores a setting without touching this object.
    QString fileName() const;

    // Writes what was set to the file now (it is also written on destruction and by the event loop).
    void sync();

Q_SIGNALS:
    // A setter of this object wrote `key` (its stored name).
    void changed(const QString& key);

private:
    void store(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
};

}  // namespace quillmere
