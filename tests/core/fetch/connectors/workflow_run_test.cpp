#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/fetch/connectors/workflow_run.hpp"

namespace quillmere {
namespace {

const Date start = *civilDate(2025, 3, 2, 10);
const Date end = *civilDate(2025, 3, 2, 10, 4, 31);

TEST(WorkflowRun, FailedOnlyForTheFailingConclusions) {
    struct Case {
        std::optional<std::string> conclusion;
        bool failed;
    };
    const Case cases[] = {
        {"failure", true},    {"timed_out", true},  {"startup_failure", true}, {"success", false},
        {"cancelled", false}, {"skipped", false},   {"action_required", false}, {"neutral", false},
        {"Failure", false},   {std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((WorkflowRun{"CI", c.conclusion, start, end, std::nullopt}.failed()), c.failed)
            << c.conclusion.value_or("no conclusion");
    }
}

TEST(WorkflowRun, CodesItsFieldsAndLeavesOutAbsentOnes) {
    const WorkflowRun full{"CI", "failure", start, end, "https://github.com/tidepool/shop/actions/runs/1"};
    const WorkflowRun bare{"Workflow", std::nullopt, start, start, std::nullopt};
    EXPECT_EQ(json::encodeText(full).value(),
              R"({"conclusion":"failure","ended":"2025-03-02T10:04:31Z","name":"CI","started":"2025-03-02T10:00:00Z",)"
              R"("url":"https://github.com/tidepool/shop/actions/runs/1"})");
    EXPECT_EQ(json::encodeText(bare).value(),
              R"({"ended":"2025-03-02T10:00:00Z","name":"Workflow","started":"2025-03-02T10:00:00Z"})");
    for (const auto& run : {full, bare}) EXPECT_EQ(json::decodeText<WorkflowRun>(json::encodeText(run).value()).value(), run);
    EXPECT_EQ(json::decodeText<WorkflowRun>(
                  R"({"name":"CI","conclusion":null,"url":null,"started":"2025-03-02T10:00:00Z","ended":"2025-03-02T10:00:00Z"})")
                  .value(),
              (WorkflowRun{"CI", std::nullopt, start, start, std::nullopt}));
    EXPECT_FALSE(json::decodeText<WorkflowRun>(R"({"name":"CI","started":"2025-03-02T10:00:00Z"})"));
    EXPECT_EQ(std::unordered_set<WorkflowRun>({full, bare, full}).size(), 2u);
}

}  // namespace
}  // namespace quillmere
