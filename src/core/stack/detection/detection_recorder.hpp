#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/catalogue/rule_book.hpp"
#include "core/stack/signals/detection_sink.hpp"
#include "core/stack/signals/detection_state.hpp"

namespace quillmere {

// The sink of one detection run: turns every noted signal into evidence on the run's findings and runs the
// command rules. Lives as long as one run and writes only that run's state.
class DetectionRecorder final : public DetectionSink {
public:
    DetectionRecorder(const RuleBook& rules, DetectionState& state) : rules_(rules), state_(state) {}

    // A service seen for the first time opens a finding and takes the next place in the service order;
    // later evidence follows the evidence-list rules (five pieces at most, no repeats, environment last).
    void note(const std::optional<ServiceRef>& service, SignalKind kind, const std::string& detail,
              const std::string& file, std::optional<int> line) override;

    // Notes every command rule that `text` contains, with the line of its first mention in `whole`.
    void scanCommands(std::string_view text, std::string_view whole, const std::string& file) override;

private:
    const RuleBook& rules_;
    DetectionState& state_;
};

}  // namespace quillmere
