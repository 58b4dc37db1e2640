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

}  // namespace
}  // namespace quillmere
