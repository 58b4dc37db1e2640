/*
 * Builds two inputs a refresh needs: the code search handed to the overview builder, chosen
 * between the sample's search and the code index, and the part of a sample snapshot the
 * application shows.
 */
#include "app/model/refresh_inputs.hpp"

#include <utility>

#include "core/watch/sample/demo.hpp"

namespace quillmere {

CodeSearchCallback codeSearchFor(bool sample, CodeIndex& code) {
    if (sample) {
        // The anchors are ignored here: the sample search goes by app name and symbols only.
        return [](const WatchedApp& app, const std::vector<std::string>& symbols, const std::vector<std::string>&) {
            return std::optional<SymbolLocations>(Demo::search(app.name, symbols));
        };
    }
    CodeIndex* index = &code;
    return [index](const WatchedApp& app, const std::vector<std::string>& symbols,
                   const std::vector<std::string>& anchors) { return index->search(app.id, symbols, anchors); };
}

SampleShown sampleShown(DemoSnapshot snapshot, bool quiet) {
    SampleShown shown;
    shown.now = quiet ? movedBy(snapshot.now, quietSampleLater) : snapshot.now;
    shown.apps = std::move(snapshot.apps);
    shown.state = std::move(snapshot.state);
    if (!quiet) shown.observations = std::move(snapshot.observations);
    return shown;
}

}  // namespace quillmere
