// Requests to the stand-in service as they come over HTTP: the input is the request target on its
// first line, header lines up to a blank line, then the body; each line "--part" in the body
// starts a multipart part, whose first line is "name;file name;content type" and the rest its
// data. A request the reader accepts is answered by its endpoint, token or not, on a fresh state
// where the first subscriber is logged in: a field or path segment "LIVE" stands for that
// session, so that inputs reach the handlers behind the caller check.

#include "platform/foundation/JsonText.h"
#include "service/lib/EndpointTable.h"
#include "service/lib/ServiceRequestReader.h"
#include "service/lib/ServiceState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace kovaline;

constexpr std::string_view kPartLine = "\n--part\n";
constexpr std::string_view kLiveMark = "LIVE";
constexpr const char* kLoggedInPhone = "13300000001";

// The text up to the first "\n" (taken off the input), or all of it.
std::string_view takeLine(std::string_view& input)
{
    const auto end = input.find('\n');
    const auto line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return line;
}

ServiceFile part(std::string_view text)
{
    ServiceFile file;
    auto header = takeLine(text);
    std::string* fields[] = { &file.name, &file.fileName, &file.contentType };
    for (auto* field : fields) {
        const auto end = header.find(';');
        *field = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    }
    file.data = text;
    return file;
}

ReceivedRequest received(std::string_view input)
{
    ReceivedRequest request;
    request.target = takeLine(input);
    for (auto line = takeLine(input); !line.empty(); line = takeLine(input)) {
        const auto colon = line.find(':');
        const auto value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        request.headers.emplace(line.substr(0, colon), value.substr(std::min(value.find_first_not_of(' '), value.size())));
    }
    auto next = input.find(kPartLine);
    request.body = input.substr(0, next);
    while (next != std::string_view::npos) {
        input = input.substr(next + kPartLine.size());
        next = input.find(kPartLine);
        request.parts.push_back(part(input.substr(0, next)));
    }
    return request;
}

// The request with each "LIVE" value and path segment replaced by the session.
void useSession(ServiceRequest& request, const std::string& session)
{
    for (auto& [name, value] : request.fields) {
        if (value == kLiveMark)
            value = session;
    }
    for (auto& segment : request.pathSegments) {
        if (segment == kLiveMark)
            segment = session;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto endpoints = EndpointTable::standard();
    auto read = ServiceRequestReader::read(received({ reinterpret_cast<const char*>(data), size }));
    auto* request = std::get_if<ServiceRequest>(&read);
    if (!request)
        return 0;
    const auto* endpoint = endpoints.find(request->endpoint);
    if (!endpoint)
        return 0;
    EndpointTable::tokenMatches(*endpoint, *request);
    auto state = ServiceState::builtIn();
    useSession(*request, state.openSession(kLoggedInPhone));
    JsonText::write(endpoint->handler(state, *request).envelope());
    return 0;
}
