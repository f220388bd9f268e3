/*
 * Forks a child that keeps writing and reports each finished write over a pipe, and kills it after
 * a random number of reports. Over many rounds it checks that a store killed this way reopens with
 * its latest or previous text and no stray files.
 */
#include "tests/support/KilledWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovaline {
namespace {

// Bound on each wait for one report; a child silent this long makes the run count as failed.
constexpr int kReportBoundMilliseconds = 5000;

bool awaitReport(int fd)
{
    pollfd report { fd, POLLIN, 0 };
    char finished = 0;
    // True only when a byte arrived: a timeout, or a closed pipe as when the child has died, gives
    // false.
    return ::poll(&report, 1, kReportBoundMilliseconds) == 1 && ::read(fd, &finished, 1) == 1;
}

}

int killWriterAtRandomMoment(const std::function<void(int)>& write, std::mt19937& random, int mostFinished)
{
    // Drawn before the fork, from 0 to mostFinished inclusive.
    const int wanted = std::uniform_int_distribution<int>(0, mostFinished)(random);
    int reports[2];
    if (::pipe2(reports, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reports[0]);
        // The child never leaves this loop by itself: it runs until the SIGKILL, or exits when its
        // report cannot be written.
        for (int n = 1;; ++n) {
            write(n);
            const char finished = 1;
            if (::write(reports[1], &finished, 1) != 1)
                ::_exit(1);
        }
    }
    ::close(reports[1]);
    int finished = 0;
    // When fork fails, child is -1, so nothing is awaited or killed.
    while (child > 0 && finished < wanted && awaitReport(reports[0]))
        ++finished;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(reports[0]);
    return child > 0 && finished == wanted ? finished : -1;
}

}

namespace kovaline {

void expectKilledWritesLoseNothing(const TextStore& store, int rounds)
{
    // A fixed seed, so the kill points repeat from run to run.
    std::mt19937 random(20261212);
    store.store("round 0, write 0");
    auto last = store.reopen();
    ASSERT_EQ(last, "round 0, write 0");
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string prefix = "round " + std::to_string(round) + ", write ";
        const int finished = killWriterAtRandomMoment([&](int n) { store.store(prefix + std::to_string(n)); }, random);
        ASSERT_GE(finished, 0);
        const auto found = store.reopen();
        ASSERT_TRUE(found) << "lost";
        // The child may finish write finished+1 before the kill without reporting it, so the
        // stored number may exceed finished but never fall below it.
        if (found->starts_with(prefix))
            EXPECT_GE(std::stoi(found->substr(prefix.size())), finished) << *found;
        else
            EXPECT_TRUE(finished == 0 && found == last) << *found << " after " << finished << " writes";
        last = found;
        std::vector<std::string> names;
        // The store's folder must then hold exactly one entry.
        for (const auto& entry : std::filesystem::directory_iterator(store.folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names.size(), 1u) << ::testing::PrintToString(names);
    }
}

}
