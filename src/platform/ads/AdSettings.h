// How the advertising SDK serves: every load succeeds after a short wait (On), nothing is ever served
// (Off), every load fails (Fail), or loads take five seconds (Slow). Times count real seconds.
#pragma once

#include <optional>
#include <string_view>

namespace ns {

enum class AdServe { On, Off, Fail, Slow };

struct AdSettings {
    AdServe serve = AdServe::On;
    float loadSeconds = 0.5f;
    float slowLoadSeconds = 5.f;
    // How long a rewarded video plays before it has earned its reward.
    float videoSeconds = 5.f;
    float initSeconds = 0.2f;

    float loadTime() const { return serve == AdServe::Slow ? slowLoadSeconds : loadSeconds; }
    // "on", "off", "fail", "slow"; nullopt for anything else.
    static std::optional<AdServe> parseServe(std::string_view text);
};

} // namespace ns
