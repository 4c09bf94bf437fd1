#include "app/Quote.h"

#include "app/Limits.h"

#include <cstdio>

namespace app {

std::string clip(const std::string& text) {
    unsigned characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
        if (characters++ == kQuotedCharacters) return text.substr(0, i) + "...";
    }
    return text;
}

std::string quote(const std::string& text) { return "'" + clip(text) + "'"; }

std::string shown(double limit) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", limit);
    return buf;
}

} // namespace app
