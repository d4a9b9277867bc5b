/*
 * Looks up request values with a fallback and builds the usual kinds of Reply, each starting from
 * the struct's defaults.
 */
#include "server/Http.h"

namespace quor::practice {

std::string Request::param(const std::string &name, const std::string &fallback) const
{
    // A field sent with an empty value counts as present and returns empty text, not the fallback;
    // of a repeated field, one value is returned.
    const auto it = params.find(name);
    return it == params.end() ? fallback : it->second;
}

std::string Request::cookie(const std::string &name) const
{
    const auto it = cookies.find(name);
    return it == cookies.end() ? std::string() : it->second;
}

Reply Reply::html(std::string body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::text(std::string body, int status)
{
    Reply reply = html(std::move(body), status);
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

Reply Reply::redirect(const std::string &location)
{
    Reply reply;
    // After 303 the browser fetches the location with GET, even when it had sent a POST.
    reply.status = 303;
    reply.headers.emplace_back("Location", location);
    return reply;
}

Reply Reply::binary(std::string body, std::string contentType)
{
    Reply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

Reply &Reply::header(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

} // namespace quor::practice
