#pragma once

// Vendors' addresses as the bundled catalogue names them, and what their servers answer on a calm day, for the tests
// that run the model over a scripted network.

#include <string>

namespace quillmere::testing {

inline constexpr const char* stripeStatus = "https://status.stripe.com/";
inline constexpr const char* vercelSummary = "https://www.vercel-status.com/api/v2/summary.json";
inline constexpr const char* vercelHistory = "https://www.vercel-status.com/history.atom";
inline constexpr const char* vercelChangelog = "https://vercel.com/atom";
inline constexpr const char* paypalFeed = "https://www.paypal-status.com/feed/atom";

inline const std::string allClearPage = "<html><body><h1>All Systems Operational</h1></body></html>";

// Vercel's hosted status page on a calm day: every component operational, no incident.
inline const std::string calmVercelSummary =
    R"({"page":{"id":"lvglq8h0mdyh","name":"Vercel","url":"https://www.vercel-status.com","time_zone":"Etc/UTC",)"
    R"("updated_at":"2027-01-13T09:40:12.118Z"},"components":[{"id":"4k7d0h5fmd2y","name":"Edge Network","status":)"
    R"("operational","created_at":"2019-03-14T22:09:55.287Z","updated_at":"2027-01-01T11:05:12.422Z","position":1,)"
    R"("description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":"lvglq8h0mdyh","group":false,)"
    R"("only_show_if_degraded":false}],"incidents":[],"scheduled_maintenances":[],"status":{"indicator":"none",)"
    R"("description":"All Systems Operational"}})";

}  // namespace quillmere::testing
