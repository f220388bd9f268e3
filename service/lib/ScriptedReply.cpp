/*
 * Factory functions that each build a ScriptedReply with a single member changed from its default,
 * leaving the rest as declared: HTTP 200, no envelope, body or content type, no delay, and the
 * connection kept.
 */
#include "service/lib/ScriptedReply.h"

namespace kovaline {

ScriptedReply ScriptedReply::withEnvelope(nlohmann::json envelope)
{
    ScriptedReply reply;
    reply.envelope = std::move(envelope);
    return reply;
}

ScriptedReply ScriptedReply::withStatus(int status, std::string message, std::optional<nlohmann::json> result)
{
    // The reply goes through ServiceReply::envelope, so a scripted status has the same shape as a
    // handler's reply and leaves out result when none is given.
    return withEnvelope(ServiceReply { status, std::move(message), std::move(result) }.envelope());
}

ScriptedReply ScriptedReply::withBody(std::string body, std::string contentType)
{
    ScriptedReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

ScriptedReply ScriptedReply::withHttpStatus(int httpStatus)
{
    ScriptedReply reply;
    reply.httpStatus = httpStatus;
    return reply;
}

ScriptedReply ScriptedReply::withContentType(std::string contentType)
{
    ScriptedReply reply;
    reply.contentType = std::move(contentType);
    return reply;
}

ScriptedReply ScriptedReply::afterDelay(double seconds)
{
    ScriptedReply reply;
    reply.delaySeconds = seconds;
    return reply;
}

ScriptedReply ScriptedReply::droppedConnection()
{
    ScriptedReply reply;
    reply.dropConnection = true;
    return reply;
}

}
