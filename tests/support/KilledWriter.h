#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace kovaline {

// Kills a writer at a random moment, as a crash or a power loss would: `write(n)` runs for
// n = 1, 2, ... in a child process, which reports each write it finished; after a random number
// of them (0 to `mostFinished`) the child is killed with SIGKILL, most often in the middle of the
// next write. Returns how many writes the child finished, or -1 when it could not run or reported
// nothing within a few seconds.
int killWriterAtRandomMoment(const std::function<void(int)>& write, std::mt19937& random, int mostFinished = 3);

// A store of one text, as the test drives it: `store` writes the text in a child process (which
// starts from the store's files, as a new run would), `reopen` reads it back the same way.
struct TextStore {
    std::function<void(const std::string& text)> store;
    std::function<std::optional<std::string>()> reopen;
    // The folder of the store's file, which must hold nothing else after a reopen.
    std::string folder;
};

// Round after round, kills a child that keeps storing new texts, and checks after each reopen that
// the text is the last one the child finished or, when it finished none, the one before: never
// absent, never older; and that no temporary file is left beside the store's file.
void expectKilledWritesLoseNothing(const TextStore& store, int rounds = 30);

}
