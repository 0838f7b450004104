// One HTTP(S) GET with a size cap and a time cap, on the calling thread (run it on a worker). Only http and
// https addresses are fetched, and a redirect may only lead to another http or https address.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace ns {

class HttpClient {
public:
    struct Limits {
        std::size_t maxBytes = 256 * 1024;
        double maxSeconds = 5.0;
    };
    struct Response {
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error; // why it failed, for one log line
    };

    // `cancel`, when given and set (from any thread), ends the transfer early as a failure.
    static Response get(const std::string& url, const Limits& limits, const std::atomic<bool>* cancel = nullptr);
    // http:// or https:// followed by a host, with no spaces or control characters.
    static bool isFetchable(std::string_view url);
};

} // namespace ns
