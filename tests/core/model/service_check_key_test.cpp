#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/service_check_key.hpp"

namespace quillmere {
namespace {

TEST(ServiceCheckKey, JoinsTheAppNameAndTheServiceStringForm) {
    struct Case {
        const char* app;
        ServiceRef service;
        const char* key;
    };
    const Case cases[] = {
        {"A", ServiceRef::vendor("stripe"), "svc|A|stripe"},
        {"Shop", ServiceRef::product("github", "github-actions"), "svc|Shop|github/github-actions"},
        {"Shop", ServiceRef::technology("queue"), "svc|Shop|technology:queue"},
        // The name is taken as it stands: spaces, other scripts and even the separator itself.
        {"Tide Pool · Café", ServiceRef::vendor("stripe"), "svc|Tide Pool · Café|stripe"},
        {"a|b", ServiceRef::vendor("stripe"), "svc|a|b|stripe"},
        {"", ServiceRef::vendor("stripe"), "svc||stripe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(serviceCheckKey(c.app, c.service), c.key);
    }
}

TEST(ServiceCheckKey, ReadsTheAppAndServiceBackSplittingAtTheLastSeparator) {
    struct Case {
        const char* key;
        std::optional<ServiceCheckKey> read;
    };
    const Case cases[] = {
        {"svc|Shop|stripe", ServiceCheckKey{"Shop", ServiceRef::vendor("stripe")}},
        {"svc|Shop|github/github-actions", ServiceCheckKey{"Shop", ServiceRef::product("github", "github-actions")}},
        {"svc|Shop|technology:queue", ServiceCheckKey{"Shop", ServiceRef::technology("queue")}},
        // An app whose name holds the separator keeps its whole name.
        {"svc|a|b|stripe", ServiceCheckKey{"a|b", ServiceRef::vendor("stripe")}},
        {"svc|Shop||stripe", ServiceCheckKey{"Shop|", ServiceRef::vendor("stripe")}},
        {"svc||stripe", ServiceCheckKey{"", ServiceRef::vendor("stripe")}},
        {"svc|Shop|", std::nullopt},
        {"svc|stripe", std::nullopt},
        {"svc|Shop|a/b/c", std::nullopt},
        {"https://shop.example.com/health", std::nullopt},
        {"SVC|Shop|stripe", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(readServiceCheckKey(c.key), c.read);
    }
}

TEST(ServiceCheckKey, ReadingAWrittenKeyGivesItsAppAndServiceBack) {
    for (const char* app : {"Shop", "a|b", "|", "Tide Pool · Café"}) {
        for (const auto& service : {ServiceRef::vendor("stripe"), ServiceRef::product("github", "github-actions")}) {
            EXPECT_EQ(readServiceCheckKey(serviceCheckKey(app, service)), (ServiceCheckKey{app, service}));
        }
    }
}

}  // namespace
}  // namespace quillmere
