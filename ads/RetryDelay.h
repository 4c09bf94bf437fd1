#pragma once
// How long AppLovin load retries wait: doubling from 2 s with each consecutive failure, capped at
// 64 s from the sixth on, so a network that is down is asked about once a minute.
#include <algorithm>
#include <cmath>

namespace ads {

inline constexpr int kMaxRetryExponent = 6;

inline float appLovinRetryDelay(int retryAttempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(kMaxRetryExponent, retryAttempt))));
}

} // namespace ads
