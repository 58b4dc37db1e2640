#pragma once

// Ingest: every changed body of a planned source is read by the reader its role names and folded into the watch
// state. Reading needs only the body, the source and the catalogue, so it runs without the engine's lock; folding
// needs the state and is quick.
//
//     role          reader                                  folded into
//     status        the vendor's status-source kind's       statuses (replaced), incidents (merged; see foldStatus)
//     history       the hosted status page history feed     incidents (see foldHistory)
//     changelog     the feed reader, first 40 entries       changes (replaced, even by none)
//     sdk           the feed reader, the package's releases changes (replaced, even by none)
//     reader        the page reader with the role's id      readerEntries or retirements (replaced; see foldPage)
//     lifecycle     the lifecycle data readers              lifecycles (replaced, unless no cycle was listed)
//
// Each role reads one shape, and a body of another shape is not what the source says: a status body that does not
// read, a feed address answering something that is no feed (an HTML, error or challenge page, an empty body) or a
// feed broken by an error in its XML (only the entries before the error would be read, and stored in place of all),
// a page on which its reader finds nothing of its layout or whose reader this build lacks, lifecycle data that is
// not JSON of its shape. Such a body changes none of the stored data and marks the source failing ("Couldn't be read
// as " ...), which ends its stretch and has it counted as couldn't be checked until a body of it reads again. A feed
// with no entries and lifecycle data listing no cycle are of their shape: they read. Nothing else of the state
// changes, and ingest never fails.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/fetch/pages/reader_output.hpp"
#include "core/fetch/versions/lifecycle.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/verdicts/change_entry.hpp"
#include "core/watch/ingest/status_ingest.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// What the failure text of a source that could not be read begins with; the status kind or reader id follows.
inline constexpr std::string_view unreadablePrefix = "Couldn't be read as ";

// What one changed body of a source says.
struct BodyReading {
    // A body that is not of the shape its role reads (or a status body whose vendor the catalogue lacks), with the
    // text `failing` keeps.
    struct Unreadable {
        std::string failure;
        friend bool operator==(const Unreadable&, const Unreadable&) = default;
    };
    struct History {
        std::string vendor;
        std::vector<Incident> incidents;
        friend bool operator==(const History&, const History&) = default;
    };
    // The entries of a changelog, deprecations or release feed.
    struct Changes {
        std::vector<ChangeEntry> entries;
        friend bool operator==(const Changes&, const Changes&) = default;
    };
    // What a page reader found: readBody gives at least one entry or row here, and a page that gives none, or no
    // reader at all, is unreadable.
    struct Page {
        std::string reader;
        std::optional<ReaderOutput> output;
        friend bool operator==(const Page&, const Page&) = default;
    };
    struct Lifecycles {
        std::string runtime;
        std::vector<Lifecycle> cycles;
        friend bool operator==(const Lifecycles&, const Lifecycles&) = default;
    };

    std::variant<StatusReading, Unreadable, History, Changes, Page, Lifecycles> value;

    friend bool operator==(const BodyReading&, const BodyReading&) = default;
};

// Reads a body with the reader the source's role names: the role, never the body, says whose it is. A body that is
// not valid UTF-8 is read as the fetcher reads bytes (Latin-1 when it is not UTF-8), so that everything taken into
// the state is valid text.
BodyReading readBody(const WatchedSource& source, const Catalogue& catalogue, std::string_view body, Date now);

// How far back what a body says reaches: the earliest start, not after `now`, of the incidents it lists when it is
// a list of past incidents (a history feed, a status source of a kind that lists past incidents); none for
// anything else, or a list with nothing in it, which speak only for the moment they were read.
std::optional<Date> listedFrom(const BodyReading& reading, Date now);

// Folds a page reader's output in: entries replace the reader's stored entries, rows its retirement rows. No output
// changes nothing. A page on which the reader found nothing, or whose reader id no reader has, never gets here
// (readBody makes it unreadable), so a redesigned page or an error page does not wipe every retirement date: the
// stored ones stay and the source is marked failing until a body of the page reads again (an unchanged poll keeps
// the mark, see foldUnchanged).
void foldPage(WatchState& state, const BodyReading::Page& page);

// The vendors whose status source, of a kind that lists only the open incidents, answered in the current pass (with
// a body that read, or the one read before): their stored status is current, so a history feed read after it in
// the same pass may take what it leaves out as ended.
using CurrentSummaries = std::set<std::string>;

// Folds what a body of the source at `url` said into the state (see the table above).
void foldReading(WatchState& state, const std::string& url, const BodyReading& reading, Date now,
                 const CurrentSummaries& currentSummaries = {});

// Reads and folds one changed body.
void ingestBody(WatchState& state, const Catalogue& catalogue, const WatchedSource& source, std::string_view body,
                Date now, const CurrentSummaries& currentSummaries = {});

// Folds in that a source answered with the body already read: a failure to fetch it is over, while a failure to
// read it ("Couldn't be read as " ...) stays until a body of it reads again, since the stored data is still what
// was kept from before; a status source's stored status holds (see confirmStatus). Returns whether the state
// changed.
bool foldUnchanged(WatchState& state, const Catalogue& catalogue, const WatchedSource& source, Date now);

// Whether a source of the pass makes its vendor's summary current: a status source of a list-only-open kind that
// answered and is not failing to read.
bool makesSummaryCurrent(const WatchState& state, const Catalogue& catalogue, const WatchedSource& source);

}  // namespace quillmere
