#include "app/model/shown_overview.hpp"

namespace quillmere {

bool replacesShown(const OverviewBuild& build, const ShownOverview& shown) {
    return build.ofEngineNow && build.number > shown.number && (build.searched || !shown.searchedByEngineNow);
}

}  // namespace quillmere
