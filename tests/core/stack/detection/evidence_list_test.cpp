/*
 * Checks addEvidence, which puts one Evidence into a finding's list and returns whether it was
 * kept. The list holds at most evidencePerFinding pieces, and a piece with the same detail and
 * file as one already held is refused. The first piece of a kind not yet held goes just before the
 * first environment piece. When the list is full, such a piece takes the place of the last
 * environment piece instead of being refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/evidence_list.hpp"

namespace quillmere {
namespace {

// Builds a piece with file a.ts and no line unless told otherwise, so pieces differ only where a
// case says so.
Evidence piece(SignalKind kind, std::string detail, std::string file = "a.ts", std::optional<int> line = std::nullopt) {
    return Evidence{kind, std::move(detail), std::move(file), line};
}

std::vector<std::string> details(const std::vector<Evidence>& evidence) {
    std::vector<std::string> out;
    for (const auto& held : evidence) out.push_back(held.detail);
    return out;
}

TEST(EvidenceList, KeepsFivePiecesAtMost) {
    std::vector<Evidence> evidence;
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(addEvidence(evidence, piece(SignalKind::hosts, "h", "f" + std::to_string(n))));
    // The sixth piece is refused although its kind is new, because the five held are all hosts and
    // none is environment evidence that could make room.
    EXPECT_FALSE(addEvidence(evidence, piece(SignalKind::packages, "paykit@1", "package.json")));
    EXPECT_EQ(evidence.size(), 5u);
    EXPECT_EQ(evidence.back().file, "f5");
}

TEST(EvidenceList, DropsTheSameDetailInTheSameFileWhateverItsKindAndLine) {
    std::vector<Evidence> evidence{piece(SignalKind::packages, "paykit", "requirements.txt", 3)};
    // Refused because only detail and file are compared; the different kind and line do not
    // matter.
    EXPECT_FALSE(addEvidence(evidence, piece(SignalKind::pypi, "paykit", "requirements.txt", 9)));
    // A different file path, even one ending in the same name, makes the piece new.
    EXPECT_TRUE(addEvidence(evidence, piece(SignalKind::pypi, "paykit", "other/requirements.txt", 3)));
    EXPECT_TRUE(addEvidence(evidence, piece(SignalKind::pypi, "paykit-extra", "requirements.txt", 3)));
    EXPECT_EQ(evidence.size(), 3u);
}

TEST(EvidenceList, PlacesTheFirstPieceOfEachStrongKindAheadOfEnvironmentEvidence) {
    struct Case {
        const char* name;
        std::vector<Evidence> start;
        Evidence added;
        std::vector<std::string> expected;
    };
    // In each case the added piece is kept and only its place changes; a kind already held, or any
    // environment piece, is appended at the end.
    const Case cases[] = {
        {"new kind after env goes before it",
         {piece(SignalKind::env, "KEY")},
         piece(SignalKind::packages, "pkg"),
         {"pkg", "KEY"}},
        {"new kind goes before the first env piece",
         {piece(SignalKind::hosts, "h"), piece(SignalKind::env, "A"), piece(SignalKind::env, "B")},
         piece(SignalKind::models, "model m"),
         {"h", "model m", "A", "B"}},
        {"a kind already present goes to the end, after env",
         {piece(SignalKind::packages, "p1"), piece(SignalKind::env, "KEY")},
         piece(SignalKind::packages, "p2"),
         {"p1", "KEY", "p2"}},
        {"more env goes to the end",
         {piece(SignalKind::env, "A"), piece(SignalKind::hosts, "h")},
         piece(SignalKind::env, "B"),
         {"A", "h", "B"}},
        {"without env a new kind goes to the end",
         {piece(SignalKind::hosts, "h")},
         piece(SignalKind::commands, "`tool`"),
         {"h", "`tool`"}},
        {"a first env piece goes to the end",
         {piece(SignalKind::hosts, "h")},
         piece(SignalKind::env, "KEY"),
         {"h", "KEY"}},
    };
    for (const auto& c : cases) {
        auto evidence = c.start;
        EXPECT_TRUE(addEvidence(evidence, c.added)) << c.name;
        EXPECT_EQ(details(evidence), c.expected) << c.name;
    }
}

TEST(EvidenceList, EnvironmentEvidenceNeverCrowdsOutTheFirstPieceOfAnotherKind) {
    // Five environment pieces fill the list, so any further piece needs one of them to give way.
    const std::vector<Evidence> fiveEnv{piece(SignalKind::env, "DB_URL", ".env.example", 1),
                                        piece(SignalKind::env, "DB_TOKEN", ".env.example", 2),
                                        piece(SignalKind::env, "DB_REGION", ".env.example", 3),
                                        piece(SignalKind::env, "DB_POOL", ".env.example", 4),
                                        piece(SignalKind::env, "DB_BRANCH", ".env.example", 5)};
    const std::vector<Evidence> mixed{piece(SignalKind::packages, "dbkit"), piece(SignalKind::env, "A"),
                                      piece(SignalKind::packages, "dbkit-cli"), piece(SignalKind::env, "B"),
                                      piece(SignalKind::packages, "dbkit-edge")};
    struct Case {
        const char* name;
        std::vector<Evidence> start;
        Evidence added;
        bool taken;
        std::vector<std::string> expected;
    };
    // Trace of the second case: mixed holds dbkit, A, dbkit-cli, B, dbkit-edge. The last
    // environment piece, B, is removed, then the host goes before A, giving dbkit, db.example.com,
    // A, dbkit-cli, dbkit-edge. The repeat case is refused even though its kind is new.
    const Case cases[] = {
        {"a package after five variables takes the last one's place",
         fiveEnv,
         piece(SignalKind::packages, "dbkit", "package.json", 12),
         true,
         {"dbkit", "DB_URL", "DB_TOKEN", "DB_REGION", "DB_POOL"}},
        {"the last variable, not the first, makes room", mixed, piece(SignalKind::hosts, "db.example.com"), true,
         {"dbkit", "db.example.com", "A", "dbkit-cli", "dbkit-edge"}},
        {"a kind already there is dropped", mixed, piece(SignalKind::packages, "dbkit-extra"), false,
         details(mixed)},
        {"a sixth variable is dropped", fiveEnv, piece(SignalKind::env, "DB_SSL"), false, details(fiveEnv)},
        {"a repeat is dropped", fiveEnv, piece(SignalKind::files, "DB_URL", ".env.example"), false, details(fiveEnv)},
    };
    for (const auto& c : cases) {
        auto evidence = c.start;
        EXPECT_EQ(addEvidence(evidence, c.added), c.taken) << c.name;
        EXPECT_EQ(details(evidence), c.expected) << c.name;
        // Whether a piece is kept or refused, the list never grows past the cap.
        EXPECT_LE(evidence.size(), evidencePerFinding) << c.name;
    }
}

}  // namespace
}  // namespace quillmere
