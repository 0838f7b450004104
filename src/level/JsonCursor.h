// Reads a parsed JSON document field by field and fails with a DataFileError that names the file, the JSON
// pointer of the value at fault and the reason (missing field, wrong type, out of range, unknown field).
// A cursor is cheap to copy; it refers to the document and the file name it was made from, which must outlive it.
#pragma once

#include "level/DataFileError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ns {

class JsonCursor {
public:
    JsonCursor(const nlohmann::json& value, const std::string& file, std::string pointer = "");

    // The whole file, parsed. Throws DataFileError when it cannot be read or is not JSON.
    static nlohmann::json parseFile(const std::filesystem::path& path);
    static nlohmann::json parseText(const std::string& text, const std::string& file);

    const nlohmann::json& value() const { return *value_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& file() const { return *file_; }
    [[noreturn]] void fail(const std::string& reason) const;

    // An object whose keys are all among `allowed` (a misspelt key is an error, not a silent default).
    const JsonCursor& object(std::initializer_list<std::string_view> allowed) const;
    bool has(std::string_view key) const;
    // A required field of an object.
    JsonCursor operator[](std::string_view key) const;

    // An array; size() and operator[](index) check that it is one.
    const JsonCursor& array() const;
    std::size_t size() const;
    JsonCursor operator[](std::size_t index) const;

    int asInt(int min, int max) const;
    float asFloat(float min, float max) const;
    bool asBool() const;
    std::string asString(bool allowEmpty = false) const;
    // A string that is one of `choices`; returns its index.
    int asChoice(std::initializer_list<std::string_view> choices) const;

    // Optional fields of an object: the default when the key is absent, checked like the above when present.
    int intOr(std::string_view key, int fallback, int min, int max) const;
    float floatOr(std::string_view key, float fallback, float min, float max) const;
    bool boolOr(std::string_view key, bool fallback) const;
    std::string stringOr(std::string_view key, const std::string& fallback) const;

private:
    static std::string typeName(const nlohmann::json& v);
    static std::string escape(std::string_view key);

    const nlohmann::json* value_;
    const std::string* file_;
    std::string pointer_;
};

} // namespace ns
