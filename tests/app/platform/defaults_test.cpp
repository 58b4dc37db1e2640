/*
 * Tests Defaults, a store kept in a settings file opened by path. Each test checks that values
 * read back after the file is reopened, that each setter emits changed with its key, and that
 * absent or wrongly typed stored values read as defaults instead of failing. Many tests first
 * write values of a chosen type through a raw QSettings on the same file, then open a Defaults on
 * it, so the reading code sees exactly those stored types. Key ledgers and state lines are kept
 * per profile path, and notice records per app and incident id. Ids holding slashes, colons or
 * percent signs each keep a key of their own. A death test checks that a ledger change is on disk
 * even when the process ends through _exit or SIGKILL right after the setter.
 */
#include <csignal>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/platform/defaults.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

using testing::ScratchSettings;

TEST(Defaults, EachProfileKeepsItsOwnKeyLedgerAndUnreadableEntriesAreLeftOut) {
    ScratchSettings file;
    using Kind = KeyLedgerEntry::Kind;
    // The first ledger holds a removed entry carrying a StateMark, so the round trip covers the
    // optional mark as well as a plain typed entry.
    const KeyLedger first{{"stripe:A", {Kind::typed, "A"}},
                          {"statuspage:B/1", {Kind::removed, "B/1", StateMark{"line-1", 12}}}};
    const KeyLedger second{{"stripe:C", {Kind::typed, "C"}}};
    {
        // Scoped so the writing Defaults is destroyed before a fresh Defaults on the same path
        // does the reads.
        Defaults defaults(file.path());
        defaults.setKeyLedger("/home/u/.local/share/Quillmere/quillmere.json", first);
        defaults.setKeyLedger("/home/u/other/Quillmere/quillmere.json", second);
    }
    Defaults defaults(file.path());
    EXPECT_EQ(defaults.keyLedger("/home/u/.local/share/Quillmere/quillmere.json"), first);
    EXPECT_EQ(defaults.keyLedger("/home/u/other/Quillmere/quillmere.json"), second);
    // A profile path that was never written reads as an empty ledger.
    EXPECT_EQ(defaults.keyLedger("/elsewhere/quillmere.json"), KeyLedger{});

    // Writing an empty ledger clears only that profile, and the other profile keeps its entries.
    defaults.setKeyLedger("/home/u/other/Quillmere/quillmere.json", {});
    EXPECT_EQ(defaults.keyLedger("/home/u/other/Quillmere/quillmere.json"), KeyLedger{});
    EXPECT_EQ(defaults.keyLedger("/home/u/.local/share/Quillmere/quillmere.json"), first);

    QSettings raw(file.path(), QSettings::IniFormat);
    // The raw key is "keyLedger:" followed by the percent-encoded profile path, so "/p" is stored
    // as "%2Fp" and the ledger is read back through keyLedger("/p").
    const QString key = QStringLiteral("keyLedger:%2Fp");
    const auto parts = [](std::initializer_list<const char*> texts) {
        QStringList list;
        for (const char* text : texts) list << QString::fromUtf8(text);
        return list;
    };
    // Each stored entry is a list: kind and name, optionally followed by a mark's line and a
    // number. Only A and F are well formed. B has an unknown kind, C has no name, D is not a list,
    // E's number is not an integer, and G's mark line is empty. The expected ledger drops those
    // five while the other two still read.
    raw.setValue(key, QVariantMap{{QStringLiteral("stripe:A"), parts({"typed", "A"})},
                                  {QStringLiteral("stripe:B"), parts({"later", "B"})},
                                  {QStringLiteral("stripe:C"), parts({"typed"})},
                                  {QStringLiteral("stripe:D"), 7},
                                  {QStringLiteral("stripe:E"), parts({"typed", "E", "line-1", "x"})},
                                  {QStringLiteral("stripe:F"), parts({"removed", "F", "line-1", "3"})},
                                  {QStringLiteral("stripe:G"), parts({"typed", "G", "", "3"})}});
    // Flushes the raw write to the file before a new Defaults opens it.
    raw.sync();
    EXPECT_EQ(Defaults(file.path()).keyLedger("/p"),
              (KeyLedger{{"stripe:A", {Kind::typed, "A"}}, {"stripe:F", {Kind::removed, "F", StateMark{"line-1", 3}}}}));

    // The line of saves each profile went on with is its own too.
    EXPECT_EQ(defaults.stateLine("/p"), std::nullopt);
    // State lines are keyed per profile like ledgers, so each fresh Defaults below sees only its
    // own profile's value.
    defaults.setStateLine("/p", "line-1");
    defaults.setStateLine("/q", "line-2");
    EXPECT_EQ(Defaults(file.path()).stateLine("/p"), "line-1");
    EXPECT_EQ(Defaults(file.path()).stateLine("/q"), "line-2");
}

// The settings file the children of the death test below write: the parent's, handed down through the environment,
// since a child runs the test again from its start.
constexpr const char* ledgerFileVariable = "QUILLMERE_LEDGER_SETTINGS";

// Each EXPECT_EXIT block runs in a child that ends with no destructors or exit handlers. The read
// after it passes only if setKeyLedger had already put the change on disk when it returned.
TEST(DefaultsDeathTest, AKeyLedgerChangeIsOnDiskWhenTheProcessEndsWithoutUnwindingRightAfter) {
    // The threadsafe style runs the test binary again for each child, which is why the settings
    // path travels through the environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<QTemporaryDir> own;
    // Only the parent finds the variable unset, creates the directory and exports its path. A
    // child reuses the parent's file, and because its own optional stays empty it never removes
    // the directory.
    if (std::getenv(ledgerFileVariable) == nullptr) {
        own.emplace();
        ::setenv(ledgerFileVariable, own->filePath(QStringLiteral("settings.conf")).toStdString().c_str(), 1);
    }
    const QString file = QString::fromLocal8Bit(std::getenv(ledgerFileVariable));
    const std::string profile = "/home/u/.local/share/Quillmere/quillmere.json";
    using Kind = KeyLedgerEntry::Kind;
    const KeyLedger noted{{"stripe:A", {Kind::typed, "A"}}};
    struct Case {
        const char* name;
        KeyLedger before;
        KeyLedger written;
    };
    // Covers both directions: adding an entry to an empty ledger, and settling the only entry so
    // the ledger becomes empty, which must remove what was stored.
    const Case cases[] = {
        {"an entry noted", {}, noted},
        {"the last entry settled", noted, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the file to the case's starting ledger in the parent, so the child's write is
        // always a real change.
        Defaults(file).setKeyLedger(profile, c.before);
        EXPECT_EXIT(
            {
                Defaults defaults(file);
                defaults.setKeyLedger(profile, c.written);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        // Read in the parent through a fresh Defaults after the child has ended.
        EXPECT_EQ(Defaults(file).keyLedger(profile), c.written) << "ended through _exit";

        Defaults(file).setKeyLedger(profile, c.before);
        // SIGKILL cannot be caught, so nothing runs on the way out and the write must already be
        // in the file.
        EXPECT_EXIT(
            {
                Defaults defaults(file);
                defaults.setKeyLedger(profile, c.written);
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(Defaults(file).keyLedger(profile), c.written) << "killed";
    }
    ::unsetenv(ledgerFileVariable);
}

// On an empty file each getter returns its default. Quiet hours reads as nullopt while its bounds
// still read 22 and 8.
TEST(Defaults, AbsentKeysReadAsTheirDefaults) {
    ScratchSettings file;
    const Defaults defaults(file.path());
    EXPECT_FALSE(defaults.menuBar());
    EXPECT_FALSE(defaults.askedBackground());
    EXPECT_EQ(defaults.statusEvery(), 0);
    EXPECT_EQ(defaults.releasesEvery(), 0);
    EXPECT_EQ(defaults.quietHours(), std::nullopt);
    EXPECT_EQ(defaults.quietFrom(), 22);
    EXPECT_EQ(defaults.quietTo(), 8);
    EXPECT_FALSE(defaults.followMacAccent());
    EXPECT_TRUE(defaults.repoBookmarks().empty());
    EXPECT_TRUE(defaults.ratingIncidents().empty());
    EXPECT_EQ(defaults.ratingMoment(), std::nullopt);
    EXPECT_EQ(defaults.postedNotice("A", "inc"), std::nullopt);
    EXPECT_EQ(defaults.postedResolved("A", "inc"), std::nullopt);
}

// Each setter emits changed once with its DefaultsKey, even when it writes a default value such as
// setReleasesEvery(0).
TEST(Defaults, TellsEachWriteOfASettingByItsKey) {
    ScratchSettings file;
    Defaults defaults(file.path());
    // The spy records each emission's arguments, so at(0).at(0) is the key carried by the first
    // emission.
    QSignalSpy changed(&defaults, &Defaults::changed);
    struct Case {
        std::function<void()> write;
        QString key;
    };
    const std::vector<Case> cases = {
        {[&] { defaults.setMenuBar(true); }, DefaultsKey::menuBar},
        {[&] { defaults.setStatusEvery(300); }, DefaultsKey::statusEvery},
        {[&] { defaults.setReleasesEvery(0); }, DefaultsKey::releasesEvery},
        {[&] { defaults.setQuietHours(false); }, DefaultsKey::quietHours},
        {[&] { defaults.setQuietFrom(23); }, DefaultsKey::quietFrom},
        {[&] { defaults.setQuietTo(6); }, DefaultsKey::quietTo},
        {[&] { defaults.setFollowMacAccent(true); }, DefaultsKey::followMacAccent},
    };
    for (const Case& c : cases) {
        changed.clear();
        c.write();
        // ASSERT stops the loop before at(0) could index an empty spy.
        ASSERT_EQ(changed.count(), 1) << c.key.toStdString();
        EXPECT_EQ(changed.at(0).at(0).toString(), c.key);
    }
    changed.clear();
    // Calling a getter must not emit changed.
    EXPECT_EQ(defaults.followMacAccent(), true);
    EXPECT_EQ(changed.count(), 0) << "reading tells nothing";
}

TEST(Defaults, WrittenValuesReadBackAfterTheFileIsReopened) {
    ScratchSettings file;
    // APP-1's bytes start with a zero and their length of 6 is given, so the array keeps the
    // embedded null. APP-2 maps to an empty array, which must still come back as an entry.
    const std::map<std::string, QByteArray> bookmarks{{"APP-1", QByteArray("\x00\x01path", 6)}, {"APP-2", {}}};
    {
        Defaults defaults(file.path());
        defaults.setMenuBar(true);
        defaults.setAskedBackground(true);
        defaults.setStatusEvery(300);
        defaults.setReleasesEvery(86400);
        defaults.setQuietHours(false);
        defaults.setQuietFrom(0);
        defaults.setQuietTo(23);
        defaults.setFollowMacAccent(true);
        defaults.setRepoBookmarks(bookmarks);
        // The comma checks that the list is kept as separate elements, not as text that gets split
        // again on reading.
        defaults.setRatingIncidents({"one", "two, with a comma"});
        defaults.setRatingMoment(QByteArray(R"({"firstOpened":1})"));
        // Notices and resolved flags are stored per app and incident. The APP-2 read below shows
        // that another app with the same incident id sees nothing.
        defaults.setPostedNotice("APP-1", "inc-9", "p0st3d");
        defaults.setPostedResolved("APP-1", "inc-9", false);
    }
    const Defaults defaults(file.path());
    EXPECT_TRUE(defaults.menuBar());
    EXPECT_TRUE(defaults.askedBackground());
    EXPECT_EQ(defaults.statusEvery(), 300);
    EXPECT_EQ(defaults.releasesEvery(), 86400);
    EXPECT_EQ(defaults.quietHours(), std::optional(false));
    EXPECT_EQ(defaults.quietFrom(), 0);
    EXPECT_EQ(defaults.quietTo(), 23);
    EXPECT_TRUE(defaults.followMacAccent());
    EXPECT_EQ(defaults.repoBookmarks(), bookmarks);
    EXPECT_EQ(defaults.ratingIncidents(), (std::vector<std::string>{"one", "two, with a comma"}));
    EXPECT_EQ(defaults.ratingMoment(), std::optional(QByteArray(R"({"firstOpened":1})")));
    EXPECT_EQ(defaults.postedNotice("APP-1", "inc-9"), std::optional<std::string>("p0st3d"));
    EXPECT_EQ(defaults.postedResolved("APP-1", "inc-9"), std::optional(false));
    EXPECT_EQ(defaults.postedNotice("APP-2", "inc-9"), std::nullopt);
}

// quietHours is an optional<bool>. Absent or unparseable values read nullopt, the text "false"
// reads false, and the integer 0 is not taken as a boolean.
TEST(Defaults, QuietHoursKeepsAbsentApartFromFalse) {
    struct Case {
        const char* name;
        std::optional<QVariant> stored;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"never written", std::nullopt, std::nullopt},
        {"written false", QVariant(false), false},
        {"written true", QVariant(true), true},
        {"false as text", QVariant(QStringLiteral("false")), false},
        {"not a boolean", QVariant(QStringLiteral("sometimes")), std::nullopt},
        {"a number", QVariant(0), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings file;
        // file.raw() gives a QSettings on the same file, so a value of the case's own type can be
        // stored directly.
        if (c.stored) file.raw().setValue(QStringLiteral("quietHours"), *c.stored);
        EXPECT_EQ(Defaults(file.path()).quietHours(), c.expected);
    }
}

// The hours accept integers and integer text. Anything else falls back to the defaults 22 and 8,
// including 21.5, which is not rounded, and text beyond the range of int.
TEST(Defaults, AnHourThatIsNoIntegerReadsAsTheDefault) {
    struct Case {
        const char* name;
        QVariant stored;
        int expectedFrom;
    };
    const Case cases[] = {
        {"an integer", QVariant(21), 21},
        {"an integer written as text", QVariant(QStringLiteral("7")), 7},
        {"a fraction", QVariant(21.5), 22},
        {"a fraction as text", QVariant(QStringLiteral("21.5")), 22},
        {"words", QVariant(QStringLiteral("ten")), 22},
        {"a boolean", QVariant(true), 22},
        {"a list", QVariant(QStringList{QStringLiteral("1"), QStringLiteral("2")}), 22},
        {"too large for an int", QVariant(QStringLiteral("99999999999")), 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings file;
        {
            // Scoped so raw is destroyed and its values are written out before Defaults opens the
            // file.
            QSettings raw = file.raw();
            raw.setValue(QStringLiteral("quietFrom"), c.stored);
            raw.setValue(QStringLiteral("quietTo"), c.stored);
        }
        const Defaults defaults(file.path());
        EXPECT_EQ(defaults.quietFrom(), c.expectedFrom);
        // The same value is stored under both keys. When it is rejected, quietTo falls back to its
        // own default of 8, not to 22.
        EXPECT_EQ(defaults.quietTo(), c.expectedFrom == 22 ? 8 : c.expectedFrom);
    }
}

// The bookmarks map reads all or nothing: one value that is not a byte array empties the whole map
// rather than dropping just that entry.
TEST(Defaults, ABookmarksMapHoldingAnythingButBytesReadsEmpty) {
    struct Case {
        const char* name;
        QVariant stored;
        std::size_t expectedCount;
    };
    const Case cases[] = {
        {"bytes only", QVariantMap{{QStringLiteral("A"), QByteArray("a")}, {QStringLiteral("B"), QByteArray("b")}},
         2},
        {"one text among bytes",
         QVariantMap{{QStringLiteral("A"), QByteArray("a")}, {QStringLiteral("B"), QStringLiteral("b")}}, 0},
        {"a number", QVariantMap{{QStringLiteral("A"), 5}}, 0},
        {"not a map at all", QVariant(QByteArray("a")), 0},
        {"an empty map", QVariantMap{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings file;
        file.raw().setValue(QStringLiteral("repoBookmarks"), c.stored);
        EXPECT_EQ(Defaults(file.path()).repoBookmarks().size(), c.expectedCount);
    }
}

// A bool stored as "yes", a number stored as "often", a list holding a non-string, and a rating
// moment stored as text instead of bytes each read as their defaults.
TEST(Defaults, OtherWronglyTypedValuesReadAsTheirDefaults) {
    ScratchSettings file;
    {
        QSettings raw = file.raw();
        raw.setValue(QStringLiteral("menuBar"), QStringLiteral("yes"));
        raw.setValue(QStringLiteral("statusEvery"), QStringLiteral("often"));
        raw.setValue(QStringLiteral("ratingIncidents"), QVariantList{QStringLiteral("a"), 3});
        raw.setValue(QStringLiteral("ratingMoment"), QStringLiteral("{}"));
    }
    const Defaults defaults(file.path());
    EXPECT_FALSE(defaults.menuBar());
    EXPECT_EQ(defaults.statusEvery(), 0);
    EXPECT_TRUE(defaults.ratingIncidents().empty());
    EXPECT_EQ(defaults.ratingMoment(), std::nullopt);
}

// A one-element list must come back as a list, not as a single string.
TEST(Defaults, AOneElementListReadsBackAsAList) {
    ScratchSettings file;
    Defaults(file.path()).setRatingIncidents({"only"});
    EXPECT_EQ(Defaults(file.path()).ratingIncidents(), std::vector<std::string>{"only"});
}

// An unencoded slash would make a QSettings group. The ids must stay single keys, with
// "status/incident 1%" kept apart from "status", and the % checks that the encoding escapes
// itself.
TEST(Defaults, IdsHoldingSlashesStayOneKey) {
    ScratchSettings file;
    {
        Defaults defaults(file.path());
        defaults.setPostedNotice("APP", "status/incident 1%", "n1");
        defaults.setPostedNotice("APP", "status", "n2");
        defaults.setPostedResolved("APP", "status/incident 1%", true);
    }
    const Defaults defaults(file.path());
    EXPECT_EQ(defaults.postedNotice("APP", "status/incident 1%"), std::optional<std::string>("n1"));
    EXPECT_EQ(defaults.postedNotice("APP", "status"), std::optional<std::string>("n2"));
    EXPECT_EQ(defaults.postedResolved("APP", "status/incident 1%"), std::optional(true));
    // No group was made of the id's first half.
    EXPECT_TRUE(file.raw().childGroups().isEmpty());
}

// Plain ":" joining would make these collide: the notice of "x:resolved" with the resolved flag of
// "x", ("APP", "a:b") with ("APP:a", "b"), and the three "50" ids, which stay apart only if % is
// escaped as well as the colon.
TEST(Defaults, EachIncidentsNoticeRecordsAreItsOwnWhateverItsIdHolds) {
    struct Record {
        std::string app;
        std::string incident;
        std::string notice;
        bool resolved;
    };
    // Ids that, joined with ":" as they are, would name another's records or each other's.
    const std::vector<Record> records = {
        {"APP", "x", "n-x", true},
        {"APP", "x:resolved", "n-x-resolved", false},
        {"APP", "a:b", "n-a-b", true},
        {"APP:a", "b", "n-app-a", false},
        {"APP", "50:off", "n-colon", true},
        {"APP", "50%3Aoff", "n-percent", false},
        {"APP", "50%253Aoff", "n-percent-twice", true},
    };
    ScratchSettings file;
    {
        Defaults defaults(file.path());
        // All notices are written before any resolved flag, so a flag written to another record's
        // key would overwrite that notice and show up in the reads.
        for (const Record& record : records) defaults.setPostedNotice(record.app, record.incident, record.notice);
        for (const Record& record : records) defaults.setPostedResolved(record.app, record.incident, record.resolved);
    }
    const Defaults defaults(file.path());
    for (const Record& record : records) {
        SCOPED_TRACE(record.app + " / " + record.incident);
        EXPECT_EQ(defaults.postedNotice(record.app, record.incident), std::optional(record.notice));
        EXPECT_EQ(defaults.postedResolved(record.app, record.incident), std::optional(record.resolved));
    }
    // Neither id was written. Both must read absent even though they share text with stored ids.
    EXPECT_EQ(defaults.postedNotice("APP", "a"), std::nullopt);
    EXPECT_EQ(defaults.postedNotice("APP", "x:resolved:resolved"), std::nullopt);
}

TEST(Defaults, NoticeRecordsStoredBeforeWithColonsAsTheyWereAreReadWhereTheyCanMeanOnlyOneRecord) {
    ScratchSettings file;
    {
        // As an earlier version stored them: the ids joined with ":" unencoded.
        QSettings earlier = file.raw();
        // The raw keys join app and id with bare ":" and hold text values, so "true" and "false"
        // must be parsed as booleans.
        earlier.setValue(QStringLiteral("posted:APP:x"), QStringLiteral("n-x"));
        earlier.setValue(QStringLiteral("posted:APP:x:resolved"), QStringLiteral("true"));
        earlier.setValue(QStringLiteral("posted:APP:a:b"), QStringLiteral("n-a-b"));
        earlier.setValue(QStringLiteral("posted:APP:a:b:resolved"), QStringLiteral("false"));
        // Here the id holds percent-encoded "/" and "%" next to a bare ":", and it reads back as
        // the incident "inc/1%:c".
        earlier.setValue(QStringLiteral("posted:APP:inc%2F1%25:c"), QStringLiteral("n-slash"));
    }
    Defaults defaults(file.path());
    EXPECT_EQ(defaults.postedNotice("APP", "x"), std::optional<std::string>("n-x"));
    EXPECT_EQ(defaults.postedResolved("APP", "x"), std::optional(true));
    EXPECT_EQ(defaults.postedNotice("APP", "a:b"), std::optional<std::string>("n-a-b"));
    EXPECT_EQ(defaults.postedResolved("APP", "a:b"), std::optional(false));
    EXPECT_EQ(defaults.postedNotice("APP", "inc/1%:c"), std::optional<std::string>("n-slash"));
    // "posted:APP:x:resolved" is the all-clear of "x": never the notice of an incident "x:resolved", which
    // would then update the status page's incident "true".
    EXPECT_EQ(defaults.postedNotice("APP", "x:resolved"), std::nullopt);
    // Nor is "posted:APP:a:b" anything of an app "APP:a".
    EXPECT_EQ(defaults.postedNotice("APP:a", "b"), std::nullopt);

    // What is stored now wins over the earlier record.
    defaults.setPostedNotice("APP", "a:b", "n-a-b-2");
    // These writes go to the current key form. The reads below show they win over the bare-colon
    // keys that stay in the file.
    defaults.setPostedResolved("APP", "a:b", true);
    EXPECT_EQ(defaults.postedNotice("APP", "a:b"), std::optional<std::string>("n-a-b-2"));
    EXPECT_EQ(defaults.postedResolved("APP", "a:b"), std::optional(true));
}

}  // namespace
}  // namespace quillmere
