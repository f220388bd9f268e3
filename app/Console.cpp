#include "app/Console.h"

#include "platform/foundation/NSRunLoop.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <sstream>

namespace kovaline {
namespace {

constexpr const char* kHelp =
    "screen                      print the screen\n"
    "tap ID                      tap the view with the identifier\n"
    "type ID TEXT                type the text into the text field\n"
    "swipe ID left|right|up|down swipe the scroll view one page\n"
    "alert                       print the alert on screen\n"
    "alert BUTTON                tap the alert's button (title or index)\n"
    "background                  send the application to the background\n"
    "foreground                  bring it back to the foreground\n"
    "wait SECONDS                let the application run\n"
    "help                        this text\n";

const std::map<std::string, SwipeDirection> kDirections {
    { "left", SwipeDirection::Left }, { "right", SwipeDirection::Right }, { "up", SwipeDirection::Up }, { "down", SwipeDirection::Down }
};

// The first word and the rest of the line after the blanks that follow it.
std::pair<std::string, std::string> splitWord(const std::string& text)
{
    auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    auto end = text.find_first_of(" \t", start);
    if (end == std::string::npos)
        return { text.substr(start), {} };
    auto rest = text.find_first_not_of(" \t", end);
    return { text.substr(start, end - start), rest == std::string::npos ? std::string() : text.substr(rest) };
}

std::optional<double> parseSeconds(const std::string& text)
{
    double seconds = 0;
    std::istringstream in(text);
    if (!(in >> seconds) || seconds < 0 || !(in >> std::ws).eof())
        return std::nullopt;
    return seconds;
}

std::optional<long> parseIndex(const std::string& text)
{
    long index = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return index;
}

}

Console::Console(std::ostream& out, std::function<void()> onFinished, bool echo)
    : out_(out)
    , onFinished_(std::move(onFinished))
    , echo_(echo)
{
}

const char* Console::help()
{
    return kHelp;
}

void Console::enqueue(const std::string& line)
{
    queue_.push_back(line);
    if (!running_)
        runNext();
}

void Console::finishInput()
{
    inputFinished_ = true;
    if (!running_ && onFinished_)
        onFinished_();
}

void Console::runNext()
{
    if (queue_.empty()) {
        running_ = false;
        if (inputFinished_ && onFinished_)
            onFinished_();
        return;
    }
    running_ = true;
    auto line = queue_.front();
    queue_.pop_front();
    // The next command runs on a later turn, after what this one set going.
    execute(line, [this] { NSRunLoop::mainRunLoop().post([this] { runNext(); }); });
}

void Console::execute(const std::string& line, const std::function<void()>& then)
{
    auto [verb, rest] = splitWord(line);
    if (verb.empty() || verb.starts_with("#")) {
        then();
        return;
    }
    if (echo_)
        out_ << "> " << line << "\n";
    auto [identifier, argument] = splitWord(rest);
    bool done = true;
    if (verb == "help") {
        out_ << kHelp;
        then();
        return;
    }
    if (verb == "screen") {
    } else if (verb == "tap") {
        done = screen_.tap(identifier);
    } else if (verb == "type") {
        done = screen_.type(identifier, argument);
    } else if (verb == "swipe") {
        auto direction = kDirections.find(argument);
        done = direction != kDirections.end() && screen_.swipe(identifier, direction->second);
    } else if (verb == "alert") {
        if (rest.empty()) {
            printAlert();
            then();
            return;
        }
        auto index = parseIndex(rest);
        done = index ? screen_.tapAlertButton(*index) : screen_.tapAlertButton(rest);
    } else if (verb == "background") {
        screen_.background();
    } else if (verb == "foreground") {
        screen_.foreground();
    } else if (verb == "wait") {
        auto seconds = parseSeconds(rest);
        if (!seconds) {
            out_ << "wait: give the seconds to wait\n";
            then();
            return;
        }
        NSRunLoop::mainRunLoop().schedule(*seconds, [this, then] {
            printScreen();
            then();
        });
        return;
    } else {
        out_ << fmt::format("unknown command \"{}\"; try help\n", verb);
        then();
        return;
    }
    if (!done)
        out_ << fmt::format("{}: not done ({})\n", verb, rest.empty() ? "nothing given" : rest);
    // What the action posted (appearance, layout, finished loads) shows in the screen printed after it.
    NSRunLoop::mainRunLoop().post([this, then] {
        printScreen();
        then();
    });
}

void Console::printScreen()
{
    out_ << screen_.describe() << std::flush;
}

void Console::printAlert()
{
    auto alert = screen_.alert();
    if (!alert) {
        out_ << "no alert\n" << std::flush;
        return;
    }
    out_ << fmt::format("alert \"{}\": \"{}\"", alert->title.value_or(""), alert->message.value_or(""));
    for (const auto& button : alert->buttons)
        out_ << fmt::format(" [{}]", button);
    out_ << "\n" << std::flush;
}

}
