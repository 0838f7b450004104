/*
 * Turns a result's fail reason into text, testing failed first because failTyepe holds TimeOut
 * even without a failure.
 */
#include "level/LevelResult.h"

namespace ns {

std::string LevelResult::failName() const {
    if (!failed) return "none";
    switch (failTyepe) {
    case FailType::TimeOut:
        return "TimeOut";
    case FailType::Crashed:
        return "Crashed";
    case FailType::WrongStation:
        return "WrongStation";
    }
    return "none";
}

} // namespace ns
