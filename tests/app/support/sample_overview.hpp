#pragma once

#include "core/model/calendar.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere::testing {

// The overview the sample data set shows over `days` days, judged in UTC with the sample's own code search.
Overview sampleOverview(const DemoSnapshot& sample, int days = 8);

}  // namespace quillmere::testing
