#pragma once

#include "platform/automation/Screen.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>

namespace kovaline {

// The application's console: runs one command at a time on the main run loop with the verbs of
// the automation driver, and prints the screen as text after each action.
//
//     Console console(std::cout, [] { NSRunLoop::mainRunLoop().stop(); });
//     console.enqueue("tap btnLogin");
//     console.finishInput();        // no more commands: stop once the queue is done
class Console {
public:
    Console(std::ostream& out, std::function<void()> onFinished, bool echo = false);

    // A command line; it runs after those before it. Main thread only.
    void enqueue(const std::string& line);
    // No line will follow: once the queue is done, the console finishes.
    void finishInput();

    static const char* help();

private:
    void runNext();
    // Runs the command and calls `then` when it is done (at once, or after a wait).
    void execute(const std::string& line, const std::function<void()>& then);
    void printScreen();
    void printAlert();

    std::ostream& out_;
    std::function<void()> onFinished_;
    bool echo_ = false;
    std::deque<std::string> queue_;
    bool running_ = false;
    bool inputFinished_ = false;
    Screen screen_;
};

}
