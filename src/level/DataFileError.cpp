/*
 * Builds the error's one-line message, in which an empty pointer reads "(whole file)".
 */
#include "level/DataFileError.h"

#include <utility>

namespace ns {

namespace {

std::string describe(const std::string& file, const std::string& pointer, const std::string& reason) {
    return file + ": " + (pointer.empty() ? std::string("(whole file)") : pointer) + ": " + reason;
}

} // namespace

// The base class is initialized first, so describe() reads the three strings before they are moved
// into the members.
DataFileError::DataFileError(std::string file, std::string pointer, std::string reason)
    : std::runtime_error(describe(file, pointer, reason)), file_(std::move(file)), pointer_(std::move(pointer)),
      reason_(std::move(reason)) {}

} // namespace ns
