#pragma once

// Folds the overview's change assessments into one row per package (or changelog entry) of each app.
//
//     Shop's "npm:stripe" v17.0.0 (breaks you) and v16.12.0 (doesn't touch you)
//         -> one group "Shop|npm:stripe", title "stripe", verdict breaks you, lead v17.0.0
//     groups: breaks you first, then needs a look, then the rest; newest last release first, undated last

#include <map>
#include <string>
#include <vector>

#include "core/model/stack/app_stack.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/watch/overview/change_group.hpp"

namespace quillmere::ChangeGroups {

// The groups in display order. `stacks` gives each app's stack by the app's name; it supplies the version in use.
std::vector<ChangeGroup> group(const std::vector<ChangeAssessment>& assessments,
                               const std::map<std::string, AppStack>& stacks);

}  // namespace quillmere::ChangeGroups
