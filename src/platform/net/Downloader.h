// Downloads on a worker thread of their own, results handed to the main loop. fetchText() brings a document,
// fetchImage() a picture decoded to RGBA (PNG, JPEG, ...). Each callback runs on the main loop at the start
// of a frame; a download still running when the downloader goes is abandoned and its callback never runs.
#pragma once

#include "platform/core/System.h"
#include "platform/net/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ns {

struct DownloadedImage {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
};

class Downloader : public System {
public:
    Downloader();
    ~Downloader() override;

    // This engine's Downloader; a std::logic_error naming it when the game set-up did not install one.
    static Downloader& of(Engine& engine);

    void fetchText(std::string url, HttpClient::Limits limits, std::function<void(HttpClient::Response)> done);
    void fetchImage(std::string url, HttpClient::Limits limits, std::function<void(DownloadedImage)> done);
    // Decodes an image file's bytes (what fetchImage does with what it downloaded).
    static DownloadedImage decode(const std::string& bytes);

private:
    void run();
    void submit(std::function<void()> job);

    // A few transfers side by side, so one slow picture does not hold up the others.
    static constexpr int kWorkers = 4;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::vector<std::thread> workers_;
};

} // namespace ns
