#pragma once
// Emscripten's libc++ has std::to_chars for integers only. The browser build includes this header
// in every file, so the float forms the game uses (shortest round-trip text, plain and scientific)
// exist there too, with the standard's results.
#include <charconv>

namespace std {
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
} // namespace std
