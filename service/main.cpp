// The stand-in operator service on its own: serves until interrupted.

#include "service/lib/StandInService.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>
#include <fstream>
#include <iostream>

namespace {

// Without a seed file, the built-in subscribers are printed with their passwords so that a tester
// can sign in as one of them. With a seed file, a read failure, a parse failure or a seed that
// fromSeed rejects gives none, after a message on stderr.
std::optional<kovaline::ServiceState> loadState(const std::string& seedFile)
{
    std::string error;
    if (seedFile.empty()) {
        std::cout << "No seed file: built-in subscribers\n";
        auto seed = kovaline::ServiceState::builtInSeed();
        for (const auto& subscriber : seed["subscribers"])
            std::cout << fmt::format("  phone {}  password {}\n", subscriber["phone"].get<std::string>(),
                subscriber["password"].get<std::string>());
        return kovaline::ServiceState::builtIn();
    }
    std::ifstream file(seedFile);
    // With allow_exceptions set to false, malformed JSON comes back as a discarded value instead
    // of throwing, which the check below catches.
    auto seed = nlohmann::json::parse(file, nullptr, false);
    if (!file || seed.is_discarded()) {
        std::cerr << "Cannot read the seed file " << seedFile << " as JSON\n";
        return std::nullopt;
    }
    auto state = kovaline::ServiceState::fromSeed(seed, error);
    if (!state)
        std::cerr << "Seed file " << seedFile << ": " << error << "\n";
    return state;
}

}

int main(int argc, char** argv)
{
    CLI::App app { "Stand-in operator service" };
    std::string host = "127.0.0.1";
    int port = 9090;
    std::string seedFile;
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--port", port, "Port to listen on")->capture_default_str();
    // A path that does not exist is rejected during option parsing, before any loading starts.
    app.add_option("--seed", seedFile, "JSON file with the subscribers to start with")->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    auto state = loadState(seedFile);
    if (!state)
        return 1;

    // SIGINT and SIGTERM are blocked before the service starts any threads, so those threads
    // inherit the mask. The signals then stay pending for the sigwait below instead of ending the
    // process, and main stops the service in order when one arrives.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Nothing is sent by SMS: each text the service would send is printed with its phone number.
    state->setSmsSink([](const std::string& phone, const std::string& text) {
        std::cout << fmt::format("SMS to {}: {}", phone, text) << std::endl;
    });
    // On its own the service serves no test: it keeps no record of the requests.
    kovaline::ServiceOptions options;
    options.recordedRequests = 0;
    kovaline::StandInService service(std::move(*state), options);
    if (!service.start(host, port)) {
        std::cerr << fmt::format("Cannot listen on {}:{}\n", host, port);
        return 1;
    }
    std::cout << "Serving " << service.baseUrl() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    service.stop();
    return 0;
}
