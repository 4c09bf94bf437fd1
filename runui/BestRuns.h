#pragma once
// The local board of the longest runs, kept in the settings store best first. There is no
// game-services leaderboard on this build, so this is the one the pause panel shows.
#include <vector>

namespace BestRuns {

inline constexpr int kPlaces = 5;

// The recorded distances in metres, longest first; fewer than kPlaces until that many runs ended.
std::vector<int> read();
// Puts a finished run's distance in its place; a run shorter than all five kept drops off.
void record(int metres);

} // namespace BestRuns
