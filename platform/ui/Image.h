#pragma once
// A coloured rectangle or a named sprite (the drawing back end maps names to textures), optionally
// drawn only in part: health bars and progress rings set the fill amount.
#include "platform/ui/Graphic.h"

#include <string>

namespace rw {

enum class FillMethod { Horizontal, Vertical, Radial };
// Where the filled part starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one,
// the edge a radial sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    RW_COMPONENT(Image)

    std::string sprite; // empty draws the plain colour
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true; // radial fills only
    float cornerRadius = 0.f;  // reference units

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 on every set, so a hit that would take a bar below empty leaves it at exactly
    // 0; a NaN (0 / 0 from a ratio of two zeros) reads as empty.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

} // namespace rw
