// A data file (level tables, level file) that cannot be used: which file, where in it (a JSON pointer such
// as "/stations/2/distance", empty for the whole file) and why. what() reads "file: pointer: reason".
#pragma once

#include <stdexcept>
#include <string>

namespace ns {

class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string file, std::string pointer, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string pointer_;
    std::string reason_;
};

} // namespace ns
