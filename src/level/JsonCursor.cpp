/*
 * Loads JSON text and reads it through cursors, each a position in the document together with its
 * file name and JSON pointer. Indexing by key or number returns a new cursor with a longer
 * pointer, and the as... methods check type and range before they hand out a value. Each failed
 * check throws a DataFileError that names the exact place. Cursors only point at the document and
 * the file name, so both must outlive them.
 */
#include "level/JsonCursor.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace ns {

namespace {

// Stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The library's own document builder, keeping where and why parsing stopped: a number too large for a
// double (1e400) otherwise surfaces as an exception with no position in it.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    // The false turns the base's own exceptions off, so a syntax error comes back as a false
    // result from sax_parse and parseText can word the message.
    explicit DocumentBuilder(nlohmann::json& doc) : json_sax_dom_parser(doc, false) {}

    // Hides the base's handler; the parser calls this one through the builder's own type.
    template <class Exception> bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        byte = at;
        lastToken = token;
        // 406 is the library's id for a number that overflows; the token is then the number as
        // written.
        overflow = e.id == 406;
        return false;
    }

    std::size_t byte = 0;
    std::string lastToken;
    bool overflow = false;
};

} // namespace

// Keeps addresses, not copies: a temporary passed as value or file would leave the cursor
// dangling.
JsonCursor::JsonCursor(const nlohmann::json& value, const std::string& file, std::string pointer)
    : value_(&value), file_(&file), pointer_(std::move(pointer)) {}

nlohmann::json JsonCursor::parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(path.string(), "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes both stream checks and is refused in parseText, since empty text is not
    // valid JSON.
    if (in.bad()) throw DataFileError(path.string(), "", "cannot be read");
    return parseText(text.str(), path.string());
}

nlohmann::json JsonCursor::parseText(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    DocumentBuilder builder(doc);
    if (nlohmann::json::sax_parse(text, &builder)) return doc;
    std::string reason = "not valid JSON at byte " + std::to_string(builder.byte);
    if (builder.overflow) reason += ": the number " + builder.lastToken + " is too large";
    throw DataFileError(file, "", reason);
}

void JsonCursor::fail(const std::string& reason) const {
    throw DataFileError(*file_, pointer_, reason);
}

std::string JsonCursor::typeName(const nlohmann::json& v) {
    // Comes before is_number, which is true for integers as well.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// In a JSON pointer "/" separates steps and "~" starts an escape, so the key "a/b" becomes "a~1b"
// and stays one step.
std::string JsonCursor::escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Refuses fields outside the list, which catches misspelled optional ones that would otherwise
// fall back silently. It does not demand that the listed fields exist; operator[] does that.
// Returns itself so that calls can be chained.
const JsonCursor& JsonCursor::object(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) fail("expected an object, found " + typeName(*value_));
    for (const auto& item : value_->items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || item.key() == a;
        if (!known) {
            std::string list;
            for (std::string_view a : allowed)
                list += (list.empty() ? "" : ", ") + std::string(a);
            // Thrown directly instead of through fail(), because the pointer has to name the
            // unknown field and not the object around it.
            throw DataFileError(*file_, pointer_ + "/" + escape(item.key()),
                                "unknown field \"" + item.key() + "\" (expected one of: " + list + ")");
        }
    }
    return *this;
}

bool JsonCursor::has(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object, found " + typeName(*value_));
    return value_->contains(key);
}

JsonCursor JsonCursor::operator[](std::string_view key) const {
    // has() has already refused anything that is not an object, so only a missing key is left to
    // report.
    if (!has(key)) fail("missing field \"" + std::string(key) + "\"");
    return JsonCursor(value_->at(std::string(key)), *file_, pointer_ + "/" + escape(key));
}

const JsonCursor& JsonCursor::array() const {
    if (!value_->is_array()) fail("expected an array, found " + typeName(*value_));
    return *this;
}

std::size_t JsonCursor::size() const {
    return array().value_->size();
}

JsonCursor JsonCursor::operator[](std::size_t index) const {
    // size() refuses a value that is not an array before the index is compared, so index 3 of a
    // three-entry array fails here and the access below stays in range.
    if (index >= size()) fail("has no entry " + std::to_string(index));
    return JsonCursor((*value_)[index], *file_, pointer_ + "/" + std::to_string(index));
}

int JsonCursor::asInt(int min, int max) const {
    // Goes by how the number is written: 3 is accepted, 3.0 is not.
    if (!value_->is_number_integer()) fail("expected an integer, found " + typeName(*value_));
    long long v = value_->get<long long>();
    // Compared as long long before narrowing, so 3000000000 is reported as out of range and not
    // wrapped into an int.
    if (v < min || v > max)
        fail(std::to_string(v) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return int(v);
}

float JsonCursor::asFloat(float min, float max) const {
    if (!value_->is_number()) fail("expected a number, found " + typeName(*value_));
    double v = value_->get<double>();
    // The test is made on the double, before narrowing to float; integers are accepted here too.
    if (!std::isfinite(v) || v < min || v > max)
        fail(number(v) + " is out of range (" + number(min) + " to " + number(max) + ")");
    return float(v);
}

bool JsonCursor::asBool() const {
    if (!value_->is_boolean()) fail("expected true or false, found " + typeName(*value_));
    return value_->get<bool>();
}

std::string JsonCursor::asString(bool allowEmpty) const {
    if (!value_->is_string()) fail("expected a string, found " + typeName(*value_));
    std::string s = value_->get<std::string>();
    if (!allowEmpty && s.empty()) fail("must not be empty");
    return s;
}

// Returns the position in the list, so the order of choices is part of the caller's contract: with
// "a", "b", "c" the string "c" gives 2. An empty string is let through to the comparison, so that
// its error lists the choices.
int JsonCursor::asChoice(std::initializer_list<std::string_view> choices) const {
    std::string s = asString(true);
    int i = 0;
    std::string list;
    for (std::string_view c : choices) {
        if (s == c) return i;
        list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        ++i;
    }
    // fail() always throws, which is why no return follows.
    fail("\"" + s + "\" is not one of " + list);
}

// The fallback stands in only for an absent key and is not range-checked itself. A key that is
// present with a wrong type, null included, or out of range still throws.
int JsonCursor::intOr(std::string_view key, int fallback, int min, int max) const {
    return has(key) ? (*this)[key].asInt(min, max) : fallback;
}

float JsonCursor::floatOr(std::string_view key, float fallback, float min, float max) const {
    return has(key) ? (*this)[key].asFloat(min, max) : fallback;
}

bool JsonCursor::boolOr(std::string_view key, bool fallback) const {
    return has(key) ? (*this)[key].asBool() : fallback;
}

std::string JsonCursor::stringOr(std::string_view key, const std::string& fallback) const {
    return has(key) ? (*this)[key].asString() : fallback;
}

} // namespace ns
