#pragma once

#include "core/model/catalogue/rule_book.hpp"
#include "core/stack/signals/detection_sink.hpp"
#include "core/stack/signals/detection_state.hpp"

namespace quillmere {

// What a file reader works with: the rule book that names services, the detection state it fills
// (packages, runtimes, lockfile versions) and the sink it reports evidence and command text to.
struct ReaderContext {
    const RuleBook& rules;
    DetectionState& state;
    DetectionSink& sink;
};

}  // namespace quillmere
