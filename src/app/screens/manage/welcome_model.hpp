#pragma once

// What the welcome screen reads and writes of the application model, as a small interface: the program's is the
// model itself (model_adding_apps.hpp), tests give a fake.

#include <optional>
#include <string>

namespace quillmere {

// The welcome screen's reads and writes.
class WelcomeModel {
public:
    virtual ~WelcomeModel() = default;
    virtual bool showWelcome() const = 0;
    virtual void setShowWelcome(bool show) = 0;
    virtual bool showAddApp() const = 0;
    virtual void setShowAddApp(bool show) = 0;
    virtual void startDemo() = 0;
    // Why the saved state was not taken up at start (moved aside, or not saved over this run); none when it was.
    virtual std::optional<std::string> startNotice() const { return std::nullopt; }
};

}  // namespace quillmere
