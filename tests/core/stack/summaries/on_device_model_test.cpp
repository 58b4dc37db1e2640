#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/summaries/on_device_model.hpp"

namespace quillmere {
namespace {

using Lines = std::vector<std::string>;

// A model that answers every prompt with one scripted reply (nothing: the reply fails) and keeps what it was
// given.
class FakeModel final : public OnDeviceModel {
public:
    struct Log {
        std::vector<std::string> instructions;
        std::vector<std::string> prompts;
    };

    FakeModel(bool available, std::optional<std::string> reply) : available_(available), reply_(std::move(reply)) {}

    bool isAvailable() const override { return available_; }
    const Log& log() const { return *log_; }

protected:
    std::unique_ptr<Session> newSession(std::string_view instructions) const override {
        log_->instructions.emplace_back(instructions);
        return std::make_unique<ScriptedSession>(log_, reply_);
    }

private:
    class ScriptedSession final : public Session {
    public:
        ScriptedSession(std::shared_ptr<Log> log, std::optional<std::string> reply)
            : log_(std::move(log)), reply_(std::move(reply)) {}
        std::optional<std::string> respond(const std::string& prompt) override {
            log_->prompts.push_back(prompt);
            return reply_;
        }

    private:
        std::shared_ptr<Log> log_;
        std::optional<std::string> reply_;
    };

    bool available_;
    std::optional<std::string> reply_;
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

const Lines releaseLines{"Removed fetchUser() in favour of loadUser in 2.0.0",
                         "Requests time out after 30 seconds, not 1,000 ms"};

TEST(OnDeviceModel, AddsNoNumbersHoldsASummaryToTheNumbersOfTheLines) {
    struct Case {
        const char* name;
        const char* summary;
        bool expected;
    };
    const Case cases[] = {
        {"no digits at all", "The fetch call is gone; use the load call.", true},
        {"a version of the lines repeated", "Version 2.0.0 drops fetchUser.", true},
        {"numbers of both lines", "After 2.0.0 requests stop at 30 seconds rather than 1,000 ms.", true},
        {"a year the lines lack", "Since 2024 fetchUser is gone.", false},
        {"a count the lines lack", "Two calls change: 2 of them.", false},
        {"a version the lines lack", "Upgrade to 2.1.0 first.", false},
        {"fewer decimals", "Version 2.0 drops fetchUser.", false},
        {"a thousands separator dropped", "Requests stop after 1000 ms.", false},
        {"a number only inside a longer one", "It waits 1 second.", false},
        {"a comma after a number ends it", "Up to 30, then it stops.", true},
        {"a full stop after a number ends it", "It waits 30.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnDeviceModel::addsNoNumbers(c.summary, releaseLines), c.expected);
    }
}

TEST(OnDeviceModel, AddsNoNumbersReadsTheLinesJoinedWithASpace) {
    EXPECT_TRUE(OnDeviceModel::addsNoNumbers("It stops at 3.", {"part 2", "3 parts"}));
    EXPECT_FALSE(OnDeviceModel::addsNoNumbers("It stops at 2.3.", {"part 2", "3 parts"})) << "no number spans lines";
    EXPECT_TRUE(OnDeviceModel::addsNoNumbers("", {}));
    EXPECT_FALSE(OnDeviceModel::addsNoNumbers("4 of them", {}));
}

TEST(OnDeviceModel, PromptListsTheLinesUnderOneHeading) {
    EXPECT_EQ(OnDeviceModel::prompt({"First line", "Second line"}), "Lines:\n- First line\n- Second line");
    EXPECT_EQ(OnDeviceModel::prompt({"Only"}), "Lines:\n- Only");
}

TEST(OnDeviceModel, SummaryKeepsOnlyATrimmedReplyThatAddsNoNumberAndNoExclamationMark) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"a plain reply, trimmed", " \n The fetchUser call is gone in 2.0.0; use loadUser.\n\n",
         "The fetchUser call is gone in 2.0.0; use loadUser."},
        {"a reply with a number of its own", "Since 2024 the fetchUser call is gone.", std::nullopt},
        {"a reply ending in an exclamation mark", "The fetchUser call is gone in 2.0.0!", std::nullopt},
        {"an exclamation mark anywhere", "Careful! The fetchUser call is gone.", std::nullopt},
        {"a reply of only white space", " \n\t ", ""},
        {"a failed reply", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeModel model(true, c.reply);
        EXPECT_EQ(model.summary(releaseLines), c.expected);
    }
}

TEST(OnDeviceModel, SummaryAsksAFreshSessionWithTheFixedInstructionsAndPrompt) {
    const FakeModel model(true, "The fetchUser call is gone; use loadUser.");
    ASSERT_TRUE(model.summary(releaseLines));
    ASSERT_TRUE(model.summary({"Dropped support for the v1 API"}));
    const std::string instructions =
        "You explain release-note lines to a developer in one or two short, plain sentences. British spelling. Use "
        "only what the lines say: no dates, numbers, versions or advice that aren't in them. No exclamation marks.";
    EXPECT_EQ(model.log().instructions, (Lines{instructions, instructions})) << "one session per summary";
    EXPECT_EQ(model.log().prompts,
              (Lines{"Lines:\n- Removed fetchUser() in favour of loadUser in 2.0.0\n- Requests time out after 30 "
                     "seconds, not 1,000 ms",
                     "Lines:\n- Dropped support for the v1 API"}));
}

TEST(OnDeviceModel, NoLinesOrNoModelMakeNoSession) {
    const FakeModel available(true, "A summary.");
    EXPECT_EQ(available.summary({}), std::nullopt);
    EXPECT_TRUE(available.log().instructions.empty());

    const FakeModel unavailable(false, "A summary.");
    EXPECT_EQ(unavailable.summary(releaseLines), std::nullopt);
    EXPECT_TRUE(unavailable.log().instructions.empty());
    EXPECT_TRUE(unavailable.log().prompts.empty());
}

TEST(OnDeviceModel, ThisPlatformHasNoModel) {
    const UnavailableOnDeviceModel model;
    EXPECT_FALSE(model.isAvailable());
    EXPECT_EQ(model.summary(releaseLines), std::nullopt);
}

}  // namespace
}  // namespace quillmere
