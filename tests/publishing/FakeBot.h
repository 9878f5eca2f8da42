/*
 * Starts the Python server through its base class and sends connections meant for two fixed hosts
 * on port 443 to its local port. The mapping is set through static calls, so it holds for every
 * request made while the object lives, and two objects alive at once would overwrite each other's.
 */
#pragma once
// The fake Bot API and relay of tests/support/net/fake_bot.py, reached as both default hosts for as
// long as it lives, with the requests it was sent.

#include "platform/net/InternetRequest.h"
#include "tests/support/NetTestServer.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class FakeBot : public NetTestServer {
public:
    FakeBot() : NetTestServer("fake_bot.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()})
    {
        // The base class is constructed first, so the server's port can be asked for here.
        CStringA target;
        target.Format("127.0.0.1:%d", Port());
        for (const char* host : kHosts)
            CInternetRequest::MapConnection(CStringA(host) + ":443", target);
    }
    ~FakeBot()
    {
        for (const char* host : kHosts)
            CInternetRequest::MapConnection(CStringA(host) + ":443", "");
    }
    void Write(const char* name, const std::string& text) const { std::ofstream(Folder() / name, std::ios::binary) << text; }
    // Reads the server's record anew on each call, one JSON object a line. An empty method returns
    // all requests; "sendMessage" returns only those whose "method" field equals it. A line that
    // is not complete JSON makes parse throw.
    std::vector<nlohmann::json> Requests(const std::string& method = std::string()) const
    {
        std::vector<nlohmann::json> requests;
        std::istringstream lines(Read("requests"));
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json request = nlohmann::json::parse(line);
            if (method.empty() || request["method"] == method)
                requests.push_back(request);
        }
        return requests;
    }

private:
    static constexpr const char* kHosts[] = {"api.telegram.org", "telegram.merova.example"};
};

#define SKIP_WITHOUT_FAKE_BOT() SKIP_UNLESS_NET_SERVERS_RUN("ssl", "python3")

}  // namespace test
