/*
 * Runs console commands one at a time. Each line is queued, and `runNext` takes the oldest and
 * hands it to `execute`. `execute` splits off the verb, looks it up in the verb table and calls
 * that verb's member function with a `Command`. Every handler ends by calling the command's
 * `then`, directly or after the screen is printed. `then` posts `runNext` to the main run loop, so
 * the next line starts on a later turn. `running_` keeps `enqueue` from starting a second command
 * while one is in flight. `inputFinished_` together with an empty queue is what triggers
 * `onFinished_`.
 */
#include "app/Console.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/PrintableText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace kovaline {
namespace {

// Longer lines are refused rather than read.
constexpr size_t kMaxLineBytes = 64 * 1024;
// Longer waits are refused: an hour is more than any flow of the application waits for.
constexpr int kMaxWaitSeconds = 3600;
// Column where the descriptions in help start; `fmt` pads a shorter usage out to it, and a longer
// usage is not cut, so its description simply follows it.
constexpr int kUsageWidth = 34;
constexpr const char* kBlanks = " \t";

// The `swipe` verb takes only these lowercase words; any other word matches nothing.
const std::map<std::string, SwipeDirection> kDirections {
    { "left", SwipeDirection::Left }, { "right", SwipeDirection::Right }, { "up", SwipeDirection::Up }, { "down", SwipeDirection::Down }
};

// The first word and the rest of the line after the blanks that follow it.
std::pair<std::string, std::string> splitWord(const std::string& text)
{
    // Blanks are spaces and tabs only. Example: "  tap  btn 3 " gives "tap" and "btn 3 "; the rest
    // keeps its trailing blanks.
    auto start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos)
        return {};
    auto end = text.find_first_of(kBlanks, start);
    // One word with nothing after it gives an empty rest.
    if (end == std::string::npos)
        return { text.substr(start), {} };
    auto rest = text.find_first_not_of(kBlanks, end);
    return { text.substr(start, end - start), rest == std::string::npos ? std::string() : text.substr(rest) };
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    // Stops at the first empty word, which `splitWord` returns once only blanks remain.
    for (auto [word, rest] = splitWord(text); !word.empty(); std::tie(word, rest) = splitWord(rest))
        found.push_back(word);
    return found;
}

std::string trimmed(const std::string& text)
{
    auto start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos)
        return {};
    // When `start` exists, at least one non-blank exists, so `find_last_not_of` cannot return npos
    // here.
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Drops `count` trailing words and keeps the blanks inside what remains. Example: "OK button 10
// 20" with 2 gives "OK button"; a text with fewer words than `count` gives "".
std::string withoutLastWords(std::string text, int count)
{
    for (int word = 0; word < count; ++word) {
        text = trimmed(text);
        auto blank = text.find_last_of(kBlanks);
        text = blank == std::string::npos ? std::string() : text.substr(0, blank);
    }
    return trimmed(text);
}

template <class Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number number {};
    // The whole text must be the number. "12a", " 12" and "" all give nothing, which is why
    // callers trim first.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// How the user's share ended, as the console gives it: "ok", "cancel" or "fail CODE TEXT", the
// text taking the rest of the line; nothing for any other form.
std::optional<std::pair<ShareState, ShareError>> parseShareAnswer(const std::string& text)
{
    auto [outcome, rest] = splitWord(text);
    rest = trimmed(rest);
    // "ok" or "cancel" followed by any further words is refused, not read as success.
    if (outcome == "ok" && rest.empty())
        return std::pair { ShareState::Success, ShareError {} };
    if (outcome == "cancel" && rest.empty())
        return std::pair { ShareState::Cancel, ShareError {} };
    if (outcome != "fail")
        return std::nullopt;
    // Example: "fail 12 no app" gives code 12 and the text "no app". A code with no text after it
    // is refused.
    auto [code, description] = splitWord(rest);
    auto number = parseNumber<int>(code);
    if (!number || description.empty())
        return std::nullopt;
    return std::pair { ShareState::Fail, ShareError { *number, description } };
}

// Points given as x y pairs; nothing when a word is no number or one is unpaired.
std::optional<std::vector<CGPoint>> parsePoints(const std::vector<std::string>& numbers)
{
    // An empty list gives an empty vector, not nothing; callers that need points check the count
    // themselves.
    if (numbers.size() % 2 != 0)
        return std::nullopt;
    std::vector<CGPoint> points;
    for (size_t index = 0; index < numbers.size(); index += 2) {
        auto x = parseNumber<double>(numbers[index]);
        auto y = parseNumber<double>(numbers[index + 1]);
        if (!x || !y)
            return std::nullopt;
        points.push_back(CGPointMake(*x, *y));
    }
    return points;
}

}

Console::Console(std::ostream& out, std::function<void()> onFinished, bool echo)
    : out_(out)
    , onFinished_(std::move(onFinished))
    , echo_(echo)
{
}

const std::vector<Console::Verb>& Console::verbs()
{
    // Built once on first call. Help prints the verbs in this order, and `execute` takes the first
    // entry whose name matches exactly.
    static const std::vector<Verb> table {
        { "screen", "screen", "print the screen", &Console::showScreen },
        { "tap", "tap ID [X Y]", "tap the view (at a point of it), a tab:TITLE, row:TEXT, nav:back, nav:TITLE or an alert's button",
            &Console::tap },
        { "drag", "drag ID X1 Y1 X2 Y2 ...", "put a finger on the view at the first point, move it along, lift it", &Console::drag },
        { "type", "type ID TEXT", "type the text into the text field", &Console::type },
        { "clear", "clear ID", "delete all the text of the text field", &Console::clear },
        { "return", "return ID", "press the keyboard's return (search) key of the text field", &Console::pressReturn },
        { "swipe", "swipe ID left|right|up|down", "swipe the scroll view one page", &Console::swipe },
        { "alert", "alert [BUTTON]", "print the alert on screen, or tap its button (title or index)", &Console::alert },
        { "share", "share [ok|fail CODE TEXT|cancel]",
            "print the share sheet, or end its share: shared, failed with the kit's code and text, or cancelled",
            &Console::share },
        { "background", "background", "send the application to the background", &Console::background },
        { "foreground", "foreground", "bring it back to the foreground", &Console::foreground },
        { "wait", "wait SECONDS", "let the application run", &Console::wait },
        { "help", "help", "this text", &Console::showHelp },
    };
    return table;
}

std::string Console::help()
{
    std::string text;
    for (const auto& verb : verbs())
        text += fmt::format("{:<{}}{}\n", verb.usage, kUsageWidth, verb.description);
    return text;
}

void Console::enqueue(const std::string& line)
{
    // When idle, the line runs at once, inside this call; otherwise it waits for the commands
    // ahead of it.
    queue_.push_back(line);
    if (!running_)
        runNext();
}

void Console::finishInput()
{
    // When a command is still running, `runNext` calls `onFinished_` once the queue drains, not
    // this call.
    inputFinished_ = true;
    if (!running_ && onFinished_)
        onFinished_();
}

void Console::runNext()
{
    // An empty queue marks the console idle, so the next `enqueue` starts a command directly.
    if (queue_.empty()) {
        running_ = false;
        if (inputFinished_ && onFinished_)
            onFinished_();
        return;
    }
    // Set before `execute`, so a line enqueued while this command runs is only queued.
    running_ = true;
    auto line = queue_.front();
    queue_.pop_front();
    // The next command runs on a later turn, after what this one set going.
    execute(line, [this] { NSRunLoop::mainRunLoop().post([this] { runNext(); }); });
}

void Console::execute(const std::string& line, const std::function<void()>& then)
{
    // A refused line still calls `then`, so the rest of the queue goes on.
    if (line.size() > kMaxLineBytes) {
        out_ << fmt::format("line of {} bytes refused: at most {}\n", line.size(), kMaxLineBytes);
        then();
        return;
    }
    // A script written on another system ends its lines in CRLF.
    std::string command = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
    auto [verb, rest] = splitWord(command);
    // Blank lines and lines whose first word starts with '#' are skipped silently: no echo and no
    // screen.
    if (verb.empty() || verb.starts_with("#")) {
        then();
        return;
    }
    // The echo comes after the skip check, so only real commands appear with their "> " prompt.
    if (echo_)
        out_ << "> " << printableText(command) << "\n";
    auto found = std::find_if(verbs().begin(), verbs().end(), [&name = verb](const Verb& entry) { return name == entry.name; });
    if (found == verbs().end()) {
        out_ << fmt::format("unknown command \"{}\"; try help\n", printableText(verb));
        then();
        return;
    }
    (this->*found->run)({ verb, rest, then });
}

void Console::finishAction(bool done, const Command& command)
{
    if (!done) {
        // Shows the arguments through `printableText`, so the report stays valid text whatever
        // bytes were given.
        auto given = command.arguments.empty() ? std::string("nothing given") : printableText(command.arguments);
        out_ << fmt::format("{}: not done ({})\n", command.verb, given);
    }
    // The screen is printed whether or not the action was done.
    printScreenWhenSettled(command.then);
}

void Console::printScreenWhenSettled(const std::function<void()>& then)
{
    // `then` is copied into the lambda because the lambda runs after the caller's `Command` is
    // gone.
    auto print = [this, then] {
        printScreen();
        then();
    };
    // On the virtual clock the replies that the action asked for land before the screen is printed,
    // with no time passing, so that the screen never depends on how fast they came. On the real
    // clock what the action posted (appearance, layout, finished loads) shows in it.
    if (PlatformClock::isVirtual())
        NSRunLoop::mainRunLoop().whenSettled(print);
    else
        NSRunLoop::mainRunLoop().post(print);
}

void Console::printScreen()
{
    // Flushed so that each screen appears before the console goes on.
    out_ << screen_.describe() << std::flush;
}

void Console::showScreen(const Command& command)
{
    finishAction(true, command);
}

void Console::tap(const Command& command)
{
    // The last two words may be the point; a target may hold blanks (an alert button's title).
    auto parts = words(command.arguments);
    // The point is read only when there are at least three words. "btn 10 20" taps "btn" at (10,
    // 20). "OK 5" and "Log in now" are taken whole as the target.
    if (parts.size() >= 3) {
        if (auto point = parsePoints({ parts[parts.size() - 2], parts.back() })) {
            // `withoutLastWords` keeps the blanks inside a multi-word target such as an alert
            // button's title.
            finishAction(screen_.tap(withoutLastWords(command.arguments, 2), point->front()), command);
            return;
        }
    }
    finishAction(screen_.tap(trimmed(command.arguments)), command);
}

void Console::drag(const Command& command)
{
    auto parts = words(command.arguments);
    // The first word names the view and the rest are coordinates. "list 0 0 0 100" gives two
    // points; an odd count or a non-number gives nothing.
    auto points = parts.empty() ? std::nullopt : parsePoints({ parts.begin() + 1, parts.end() });
    // A refused drag prints its usage and goes on without printing the screen.
    if (!points || points->size() < 2) {
        out_ << "drag: give the view and at least two points, x y each\n";
        command.then();
        return;
    }
    finishAction(screen_.drag(parts.front(), *points), command);
}

void Console::type(const Command& command)
{
    // The text is everything after the blanks that follow the identifier, trailing blanks
    // included.
    auto [identifier, text] = splitWord(command.arguments);
    finishAction(screen_.type(identifier, text), command);
}

void Console::clear(const Command& command)
{
    finishAction(screen_.clearText(trimmed(command.arguments)), command);
}

void Console::pressReturn(const Command& command)
{
    finishAction(screen_.pressReturn(trimmed(command.arguments)), command);
}

void Console::swipe(const Command& command)
{
    auto [identifier, direction] = splitWord(command.arguments);
    auto found = kDirections.find(trimmed(direction));
    // An unknown direction is reported as not done without asking the screen; `&&` skips `swipe`
    // in that case.
    finishAction(found != kDirections.end() && screen_.swipe(identifier, found->second), command);
}

void Console::alert(const Command& command)
{
    auto button = trimmed(command.arguments);
    if (!button.empty()) {
        // A text that reads wholly as a number is taken as an index, even if a button has that
        // number as its title.
        auto index = parseNumber<long>(button);
        finishAction(index ? screen_.tapAlertButton(*index) : screen_.tapAlertButton(button), command);
        return;
    }
    auto alert = screen_.alert();
    if (!alert) {
        out_ << "no alert\n" << std::flush;
    } else {
        // A missing title or message prints as an empty quoted text.
        out_ << fmt::format("alert {}: {}", quotedText(alert->title.value_or("")), quotedText(alert->message.value_or("")));
        for (const auto& title : alert->buttons)
            out_ << fmt::format(" [{}]", printableText(title));
        out_ << "\n" << std::flush;
    }
    command.then();
}

void Console::share(const Command& command)
{
    // With no arguments, the sheet's description is printed and the console goes on; no screen
    // follows.
    if (trimmed(command.arguments).empty()) {
        auto sheet = screen_.describeShareSheet();
        out_ << (sheet.empty() ? std::string("no share sheet\n") : sheet) << std::flush;
        command.then();
        return;
    }
    // A malformed answer prints the expected forms and leaves the sheet as it is.
    auto answer = parseShareAnswer(command.arguments);
    if (!answer) {
        out_ << "share: give ok, cancel, or fail with the kit's error code and text (fail -22003 未安装微信)\n";
        command.then();
        return;
    }
    // Only a well-formed answer reaches the screen, and then the screen is printed as after any
    // action.
    finishAction(screen_.answerShareSheet(answer->first, answer->second), command);
}

void Console::background(const Command& command)
{
    // The screen is printed after the state change, the same as after other actions.
    screen_.background();
    finishAction(true, command);
}

void Console::foreground(const Command& command)
{
    screen_.foreground();
    finishAction(true, command);
}

void Console::wait(const Command& command)
{
    auto seconds = parseNumber<double>(trimmed(command.arguments));
    // `from_chars` can read "inf" and "nan", hence the `isfinite` check. "1.5" passes; "-1", "nan"
    // and "4000" are refused.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > kMaxWaitSeconds) {
        out_ << fmt::format("wait: give the seconds to wait, from 0 to {}\n", kMaxWaitSeconds);
        command.then();
        return;
    }
    auto& loop = NSRunLoop::mainRunLoop();
    if (!PlatformClock::isVirtual()) {
        // On the real clock a timer fires after the wait, and the screen is printed right away
        // rather than once settled.
        loop.schedule(*seconds, [this, then = command.then] {
            printScreen();
            then();
        });
        return;
    }
    // Every call due within the wait fires in order, each once the replies asked for before it have
    // landed; the screen shows the end of the wait.
    loop.passTime(*seconds);
    // Moving the clock can post more work, so printing waits for the loop to settle.
    printScreenWhenSettled(command.then);
}

void Console::showHelp(const Command& command)
{
    out_ << help();
    command.then();
}

}
