// Vendor documents that report the sample's events, read by the same readers the watch engine uses: what
// the readers make of them is what the sample holds, so the sample shows what watching those vendors
// would show.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/versions/lifecycle.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/sample/demo.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

// Reads a sample fixture whole and in binary mode, so the parsers see its bytes unchanged; a file
// that cannot be opened fails the calling test with its name.
std::string sampleFixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR "/sample/") + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a status reader takes from the vendor's document. The sample keeps a single "Resolved" update of
// its own and links every incident to its page on the vendor's status site.
struct Reading {
    std::string id;
    std::string vendor;
    std::string title;
    Impact impact;
    Date started;
    std::optional<Date> resolved;
    Date updated;
    std::vector<std::string> components;
    std::vector<std::string> locations;
    bool isMaintenance;

    // Equality compares each field listed above; the incident's url is not among them, since the
    // test below checks it on its own against the vendor's incident page.
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Copies the incident's fields in the order Reading declares them, so two incidents compare equal
// exactly when these fields match.
Reading readingOf(const Incident& incident) {
    return Reading{incident.id,      incident.vendor,  incident.title,      incident.impact,    incident.started,
                   incident.resolved, incident.updated, incident.components, incident.locations, incident.isMaintenance};
}

// Each fixture is parsed with the status kind and URL the bundled catalogue gives its vendor, at
// the sample's present moment. Every incident read must be in the sample state with the same
// reading, and the ids must come in the expected order.
TEST(DemoReadings, StatusReadersGiveTheSampleIncidents) {
    const auto& catalogue = Catalogue::bundled();
    const auto demo = Demo::snapshot();
    struct Case {
        const char* vendor;
        const char* fixture;
        std::vector<std::string> ids;
        // Where the vendor's status site shows an incident, for readers that link elsewhere.
        std::optional<std::string> incidentPages;
    };
    const Case cases[] = {
        {"anthropic", "anthropic_incidents.json", {"anthropic:0q89dylg9vjk"}, "https://status.claude.com/incidents/"},
        {"github", "github_incidents.json", {"github:dnslv7xdl4fj", "github:f1vvv30224wd"},
         "https://www.githubstatus.com/incidents/"},
        {"google-cloud", "google_cloud_incidents.json", {"google-cloud:Xs2XTHzAVC9YnafnPyzj"}, std::nullopt},
        {"apple-developer", "apple_developer_system_status.js", {"apple-developer:1000005923"}, std::nullopt},
    };
    std::size_t read = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendor);
        const Vendor* vendor = catalogue.vendor(c.vendor);
        ASSERT_NE(vendor, nullptr);
        const auto status = StatusParser::parse(vendor->status.kind, c.vendor, vendor->status.url,
                                                sampleFixture(c.fixture), std::nullopt, demo.now);
        ASSERT_TRUE(status.ok()) << status.error().description();

        std::vector<std::string> ids;
        for (const auto& incident : status->incidents) {
            SCOPED_TRACE(incident.id);
            ids.push_back(incident.id);
            const auto sample = demo.state.incidents.find(incident.id);
            ASSERT_NE(sample, demo.state.incidents.end());
            EXPECT_EQ(readingOf(sample->second), readingOf(incident));
            // An incident id is the vendor, a colon, then the vendor's own id. For
            // "github:dnslv7xdl4fj" with vendor "github" (6 characters), substr(7) leaves
            // "dnslv7xdl4fj".
            const std::string ownID = incident.id.substr(incident.vendor.size() + 1);
            // Where the case gives a page prefix, the sample's url is that prefix plus the own id;
            // otherwise it must be whatever url the reader itself produced.
            EXPECT_EQ(sample->second.url, c.incidentPages ? std::optional(*c.incidentPages + ownID) : incident.url);
        }
        EXPECT_EQ(ids, c.ids);
        read += ids.size();
    }
    // Every incident read was found in the sample above, so an equal count means the fixtures
    // together account for as many incidents as the sample holds.
    EXPECT_EQ(read, demo.state.incidents.size());
}

// Each page reader turns its sample page into exactly the retirement rows the sample keeps under
// that reader's name.
TEST(DemoReadings, PageReadersGiveTheSampleRetirements) {
    const auto demo = Demo::snapshot();
    struct Case {
        const char* reader;
        const char* fixture;
    };
    const Case cases[] = {
        {"vertex-model-versions", "vertex_model_versions.html"},
        {"openai-deprecations", "openai_deprecations.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        const auto output = PageReaders::read(c.reader, sampleFixture(c.fixture));
        ASSERT_TRUE(output);
        // The sample's retirements are keyed by reader name; at() throws if a reader has no entry,
        // which fails the test.
        EXPECT_EQ(*output, ReaderOutput::retirements(demo.state.retirements.at(c.reader)));
    }
    // The sample keeps no retirement list beyond the two that have a fixture here.
    EXPECT_EQ(demo.state.retirements.size(), std::size(cases));
}

// The first app's first declared runtime is looked up in the parsed Node release schedule; the
// sample must hold exactly that one cycle under the runtime's name.
TEST(DemoReadings, ReleaseScheduleGivesTheSampleRuntimeCycle) {
    const auto demo = Demo::snapshot();
    const auto& brambleton = demo.apps.front();
    ASSERT_FALSE(brambleton.stack.runtimes.empty());
    const auto& declared = brambleton.stack.runtimes.front();

    const auto cycles = Lifecycles::nodeSchedule(sampleFixture("node_release_schedule.json"));
    const auto cycle = Lifecycles::cycle(declared.version, declared.runtime, cycles);
    ASSERT_TRUE(cycle);
    EXPECT_EQ(demo.state.lifecycles.at(declared.runtime), std::vector<Lifecycle>{*cycle});
}

}  // namespace
}  // namespace quillmere
