#pragma once

#include "platform/automation/Screen.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>

namespace kovaline {

// The application's console: runs one command at a time on the main run loop with the verbs of
// the automation driver, and prints the screen as text after each action. On the virtual clock the
// screen is printed once the replies asked for have landed, and a wait moves the clock only
// between replies, so a script prints the same on any machine. Lines may end in CRLF; what it
// prints is valid UTF-8 whatever bytes it was given.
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

    // The verbs with their usage, one a line.
    static std::string help();

private:
    // What a verb does with the rest of its line; `then` goes on to the next command.
    struct Command {
        std::string verb;
        std::string arguments;
        std::function<void()> then;
    };
    struct Verb {
        const char* name;
        const char* usage;
        const char* description;
        void (Console::*run)(const Command& command);
    };
    static const std::vector<Verb>& verbs();

    void runNext();
    void execute(const std::string& line, const std::function<void()>& then);
    // Reports a verb that could not be done, then prints the screen once what the action set going has run.
    void finishAction(bool done, const Command& command);
    void printScreenWhenSettled(const std::function<void()>& then);
    void printScreen();

    void showScreen(const Command& command);
    void tap(const Command& command);
    void drag(const Command& command);
    void type(const Command& command);
    void clear(const Command& command);
    void pressReturn(const Command& command);
    void swipe(const Command& command);
    void alert(const Command& command);
    void share(const Command& command);
    void background(const Command& command);
    void foreground(const Command& command);
    void wait(const Command& command);
    void showHelp(const Command& command);

    std::ostream& out_;
    std::function<void()> onFinished_;
    bool echo_ = false;
    std::deque<std::string> queue_;
    bool running_ = false;
    bool inputFinished_ = false;
    Screen screen_;
};

}
