#pragma once
// How far the program can be told to go. A value outside these is an error, never quietly cut:
// beyond them a run would not end in any useful time, or the game would compute with values no
// device or screen can produce.
namespace app {

// A frame step: small enough for any measurement, no longer than a stall the frame loop absorbs.
inline constexpr double kMinFrameSeconds = 1e-4;
inline constexpr double kMaxFrameSeconds = 1.0;
// The longest `wait`: a day of game time.
inline constexpr double kMaxWaitSeconds = 24.0 * 60.0 * 60.0;
// The most frames one `frames` or `--frames` asks for: about two days of play at 60 a second.
inline constexpr long kMaxFrames = 10'000'000;
// The seed of the game's random numbers is a 32-bit unsigned number.
inline constexpr long long kMaxSeed = 4'294'967'295LL;
// What an accelerometer reports, per axis, in g.
inline constexpr double kMaxTiltG = 8.0;
// Pointer and finger positions, in pixels either side of the screen's origin.
inline constexpr double kMaxPixel = 1e6;
// How much of a bad word or line an error message quotes, in characters.
inline constexpr unsigned kQuotedCharacters = 80;

} // namespace app
