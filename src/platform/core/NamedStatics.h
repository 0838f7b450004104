// The game's few named statics (the live instances and the run-wide switches that several scenes share)
// live in their own classes. Each class registers here how to put its statics back to their start values,
// and every new Engine runs them all, so an engine never starts with what an earlier one left behind.
#pragma once

#include <string>
#include <vector>

namespace ns {

class NamedStatics {
public:
    using Reset = void (*)();

    // Called once per class at static initialisation, from the file that defines its statics (so a static
    // that is linked always has its reset linked too). Returns true, to initialise a file-scope constant.
    static bool add(const char* owner, Reset reset);
    // Every registered reset, in registration order. The Engine calls it when it is created.
    static void resetAll();
    // The classes that registered, for diagnostics and tests.
    static std::vector<std::string> owners();
};

} // namespace ns
