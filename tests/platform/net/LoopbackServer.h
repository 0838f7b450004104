// A small HTTP server on 127.0.0.1 for the download tests: each path answers with a status, headers and a
// body, optionally after a delay. It serves one connection at a time until it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ns::test {

// One thread accepts and hands each connection to a thread of its own, so a delayed reply does not
// hold up the next request. Set the routes, call start(), then ask url() for addresses.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Pasted in just before the blank line that ends the headers, so each header must bring
        // its own line end.
        std::string extraHeaders; // "Location: ...\r\n"
        int delayMs = 0;
    };

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname reads back which one it was, for
        // url().
        a.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the accept loop, joining its thread means no more
        // connections are added, and then the answering threads can be joined.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& t : connections_)
            t.join();
        ::close(fd_);
    }

    void route(const std::string& path, Reply reply) { routes_[path] = std::move(reply); }
    // Call once; assigning over a running std::thread would end the program.
    void start() {
        thread_ = std::thread([this] { serve(); });
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout brings the loop back to look at the stop flag, where a bare accept
            // could block for good.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            connections_.emplace_back([this, c] { answer(c); });
        }
    }

    void answer(int c) {
        {
            std::string request;
            char buf[2048];
            // TCP may deliver the request in pieces, so it reads on until the blank line that ends
            // the headers, or until the peer closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            const auto sp1 = request.find(' ');
            const auto sp2 = request.find(' ', sp1 + 1);
            // In "GET /list.xml HTTP/1.1" the spaces are at 3 and 13, so the path is the 13 - 3 -
            // 1 = 9 characters from 4. Without a space the path is empty and gets the 404 unless
            // routed.
            const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
            // Uses find because operator[] would insert into a map that other threads are reading.
            const auto it = routes_.find(path);
            Reply r = it == routes_.end() ? Reply{404, "missing", "", 0} : it->second;
            // Sleeps in 20 ms slices so that shutdown can cut a long delay short; 2500 ms is 125
            // slices.
            for (int waited = 0; waited < r.delayMs && !stop_; waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Length: " +
                                     std::to_string(r.body.size()) + "\r\nConnection: close\r\n" + r.extraHeaders +
                                     "\r\n";
            const std::string all = head + r.body;
            ::send(c, all.data(), all.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::map<std::string, Reply> routes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> connections_; // touched by the accepting thread only, joined at the end
};

} // namespace ns::test
