#pragma once

// The hosted status page of the tests' vendor Acme: its addresses and a summary of a calm day.

#include <string>

namespace quillmere::test_support {

inline constexpr const char* acmeSummaryURL = "https://status.acme.test/api/v2/summary.json";
inline constexpr const char* acmeHistoryURL = "https://status.acme.test/history.atom";

// Every component operational, no incident, no maintenance, as the page answers on 14 December 2026.
inline const std::string calmAcmeSummary =
    R"({"page":{"id":"y2j98763l56x","name":"Acme","url":"https://status.acme.test","time_zone":"Etc/UTC",)"
    R"("updated_at":"2026-12-14T11:40:12.118Z"},"components":[{"id":"b13yz5g2cw10","name":"API","status":)"
    R"("operational","created_at":"2019-03-14T22:09:55.287Z","updated_at":"2026-12-01T11:05:12.422Z","position":1,)"
    R"("description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":"y2j98763l56x","group":false,)"
    R"("only_show_if_degraded":false}],"incidents":[],"scheduled_maintenances":[],"status":{"indicator":"none",)"
    R"("description":"All Systems Operational"}})";

}  // namespace quillmere::test_support
