#pragma once
// A text label. Game code sets the string often (counters every frame), so setting it is cheap:
// the drawing back end lays the glyphs out when it draws.
#include "platform/ui/Graphic.h"

#include <string>
#include <utility>

namespace rw {

// Where the text sits in its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    RW_COMPONENT(Text)

    float fontSize = 24.f; // reference units
    TextAlign alignment = TextAlign::Centre;
    bool bold = false;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

} // namespace rw
