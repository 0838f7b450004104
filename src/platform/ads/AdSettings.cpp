/*
 * Turns a word into a serving mode by exact, case-sensitive match, so "On" is not accepted.
 */
#include "platform/ads/AdSettings.h"

namespace ns {

std::optional<AdServe> AdSettings::parseServe(std::string_view text) {
    if (text == "on") return AdServe::On;
    if (text == "off") return AdServe::Off;
    if (text == "fail") return AdServe::Fail;
    if (text == "slow") return AdServe::Slow;
    return std::nullopt;
}

} // namespace ns
