#include "support/sample_overview.hpp"

#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/overview_builder.hpp"

namespace quillmere::testing {

Overview sampleOverview(const DemoSnapshot& sample, int days) {
    const CodeSearchCallback search = [](const WatchedApp& app, const std::vector<std::string>& symbols,
                                         const std::vector<std::string>&) {
        return std::optional<SymbolLocations>(Demo::search(app.name, symbols));
    };
    return OverviewBuilder::build(sample.apps, sample.observations, sample.state, Catalogue::bundled(), sample.now,
                                  days, Calendar::utc(), search);
}

}  // namespace quillmere::testing
