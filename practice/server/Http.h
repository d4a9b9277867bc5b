#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quor::practice {

// One request as the areas see it: the transport (cpp-httplib) is kept out of them, so a
// page is a plain function of the request and the game's state.
struct Request {
    std::string method; // "GET", "POST", ...
    std::string path; // without the query
    std::string query; // the raw query, for the request log
    std::multimap<std::string, std::string> params; // query and form fields
    std::string body; // a url-encoded form's body as sent, for the request log
    std::map<std::string, std::string> cookies;
    std::string remoteAddr;
    std::string controlToken; // the "X-Control-Token" header, if any

    bool has(const std::string &name) const { return params.count(name) > 0; }
    std::string param(const std::string &name, const std::string &fallback = {}) const;
    std::string cookie(const std::string &name) const;
};

struct Reply {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Serve the body except its closing "</body></html>" at once, then hold the
    // response open until the hang is released (or its cap), so the page never
    // finishes loading.
    bool hang = false;

    static Reply html(std::string body, int status = 200);
    static Reply text(std::string body, int status = 200);
    static Reply redirect(const std::string &location);
    static Reply binary(std::string body, std::string contentType);
    Reply &header(std::string name, std::string value);
};

} // namespace quor::practice
