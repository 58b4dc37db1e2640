#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/app_kind.hpp"

namespace quillmere {
namespace {

WatchedApp appWith(std::vector<std::string> runtimes, std::vector<ServiceRef> services) {
    WatchedApp app;
    app.id = "A";
    app.name = "Shop";
    for (auto& runtime : runtimes) {
        RuntimeUse use;
        use.runtime = std::move(runtime);
        app.stack.runtimes.push_back(use);
    }
    for (auto& service : services) {
        UsedService used;
        used.service = std::move(service);
        app.stack.services.push_back(used);
    }
    return app;
}

TEST(AppKind, FirstRuleThatAppliesNamesTheKind) {
    const ServiceRef developer = ServiceRef::vendor("apple-developer");
    const ServiceRef certificates = ServiceRef::product("apple-developer", "certificates");
    struct Case {
        const char* name;
        WatchedApp app;
        std::string kind;
    };
    const Case cases[] = {
        {"macOS with the developer programme", appWith({"macos"}, {developer}), "Mac"},
        {"macOS alone", appWith({"nodejs", "macos"}, {}), "Mac"},
        {"developer programme and Node.js", appWith({"nodejs"}, {developer}), "Web"},
        {"developer programme only", appWith({}, {developer}), "Apple"},
        {"a product of the developer programme", appWith({"python"}, {certificates}), "Apple"},
        {"nothing of these", appWith({}, {ServiceRef::vendor("stripe")}), "Web"},
        {"no services at all", appWith({}, {}), "Web"},
        {"ids compare exactly", appWith({"macOS", "NodeJS"}, {ServiceRef::vendor("Apple-Developer"), developer}),
         "Apple"},
        {"a technology named like the vendor does not ship", appWith({}, {ServiceRef::technology("apple-developer")}),
         "Web"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appKind(c.app), c.kind);
    }
}

}  // namespace
}  // namespace quillmere
