#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/desktop/session_end.hpp"
#include "support/event_loop.hpp"

namespace quillmere {
namespace {

// Logout and shutdown (SIGTERM), a closed terminal (SIGHUP), Ctrl+C in the terminal that started the program
// (SIGINT).
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler in place for a signal now.
void (*handlerOf(int number))(int) {
    struct sigaction current {};
    ::sigaction(number, nullptr, &current);
    return current.sa_handler;
}

TEST(SessionEnd, TheSessionsEndingSignalsAskForAQuitOnTheMainThreadAndAreGivenBackAfter) {
    std::map<int, void (*)(int)> before;
    for (const int number : endingSignals) before[number] = handlerOf(number);
    {
        SessionEnd end;
        std::vector<int> asked;
        QObject::connect(&end, &SessionEnd::quitAsked, [&asked](int number) { asked.push_back(number); });
        for (const int number : endingSignals) {
            SCOPED_TRACE(number);
            asked.clear();
            ASSERT_EQ(std::raise(number), 0);
            EXPECT_TRUE(asked.empty()) << "told on a later turn of the event loop, not in the handler";
            ASSERT_TRUE(testing::spinUntil([&] { return !asked.empty(); }));
            EXPECT_EQ(asked, std::vector<int>{number});
        }
    }
    for (const int number : endingSignals) EXPECT_EQ(handlerOf(number), before[number]) << number;
}

// A signal the program was started with ignored (under nohup; a job a script left running behind it, which the
// shell keeps out of the terminal's Ctrl+C) stays ignored: whoever started it asked that the signal not end it.
TEST(SessionEnd, ASignalIgnoredWhenTheProgramStartedStaysIgnored) {
    for (const int number : endingSignals) {
        SCOPED_TRACE(number);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        ASSERT_EQ(::sigaction(number, &ignore, &before), 0);
        {
            const SessionEnd end;
            EXPECT_EQ(handlerOf(number), SIG_IGN);
        }
        EXPECT_EQ(handlerOf(number), SIG_IGN);
        ::sigaction(number, &before, nullptr);
    }
}

// The folder the child of the death test below writes into: the parent's, handed down through the environment,
// since the child runs the test again from its start.
constexpr const char* folderVariable = "QUILLMERE_AT_EXIT_FOLDER";

// An object of the process's that marks itself gone when the process destroys it.
struct Destroyed {
    bool gone = false;
    ~Destroyed() { gone = true; }
};

// First used only after the job below was set: the process destroys it before whatever it held earlier.
Destroyed& usedLate() {
    static Destroyed late;
    return late;
}

TEST(AtExitDeathTest, TheJobRunsWhenTheProcessEndsThroughExitBeforeItsStaticsGoAndNotOnceLetGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<QTemporaryDir> own;
    if (std::getenv(folderVariable) == nullptr) {
        own.emplace();
        ::setenv(folderVariable, own->path().toStdString().c_str(), 1);
    }
    const std::string folder = std::getenv(folderVariable);
    const auto marker = [&folder](const std::string& name) {
        return [path = folder + "/" + name] { std::ofstream(path) << "ran"; };
    };
    EXPECT_EXIT(
        {
            const AtExit saving(marker("kept"));
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            const AtExit saving(
                [path = folder + "/late"] { std::ofstream(path) << (usedLate().gone ? "gone" : "there"); });
            (void)usedLate();
            std::exit(5);
        },
        ::testing::ExitedWithCode(5), "");
    EXPECT_EXIT(
        {
            { const AtExit letGo(marker("let-go")); }
            std::exit(4);
        },
        ::testing::ExitedWithCode(4), "");
    EXPECT_TRUE(std::ifstream(folder + "/kept").good()) << "the job ran on the way out";
    EXPECT_FALSE(std::ifstream(folder + "/let-go").good()) << "a job let go of never runs";
    std::string late;
    std::ifstream(folder + "/late") >> late;
    EXPECT_EQ(late, "there") << "the job runs before the process destroys what it used after the job was set";
    ::unsetenv(folderVariable);
}

}  // namespace
}  // namespace quillmere
