// Reads a store file the way a tool outside the game would: SQLite directly, the integer list decoded here.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace nstest {

struct Stored {
    int kind = -1; // 0 integer, 1 text
    std::string text;
    std::int64_t number = 0;
};

inline std::map<std::string, Stored> readStore(const std::filesystem::path& file) {
    std::map<std::string, Stored> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        Stored s;
        s.kind = sqlite3_column_int(st, 1);
        if (s.kind == 0)
            s.number = sqlite3_column_int64(st, 2);
        else
            s.text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = s;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Standard Base64 to bytes, then the integer list: a tag byte 1, then 4 bytes per entry, least significant
// first.
inline std::vector<std::int32_t> decodeStars(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const auto v = alphabet.find(c);
        if (v == std::string::npos) return {};
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    if (bytes.empty() || bytes[0] != 1 || (bytes.size() - 1) % 4 != 0) return {};
    std::vector<std::int32_t> out;
    for (std::size_t i = 1; i + 3 < bytes.size(); i += 4)
        out.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                                static_cast<std::uint32_t>(bytes[i + 3]) << 24));
    return out;
}

// A store file of this process's own under the temporary folder, with no file, log or index left from before.
inline std::filesystem::path freshStore(const std::string& name) {
    const auto p = std::filesystem::temp_directory_path() /
                   ("nextstop-" + name + "-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(p.string() + suffix);
    return p;
}

} // namespace nstest
