#pragma once
// Quoting what a player or a script wrote in an error message: at most the first
// kQuotedCharacters characters, so a line of ten thousand characters makes a readable message.
#include <string>

namespace app {

// The text cut to kQuotedCharacters characters, with "..." when something was cut. The text is
// UTF-8; a cut never splits a character.
std::string clip(const std::string& text);
// The clipped text in single quotes.
std::string quote(const std::string& text);
// A limit as a message shows it: 86400, 0.0001, 8.
std::string shown(double limit);

} // namespace app
