#pragma once
// The loadout and location pictures drawn from the game's own models and scenery: "vehicle0" ..
// "vehicle9", "gun0" .. "gun2" and "location0" .. "location9". The code-painted pictures of
// registerSprites stand in until these are painted; painting needs objects built and destroyed, so it
// happens between frames (paintThumbnails, or a ThumbnailPainter in a scene), never inside the draw.
// Painted once per process, like every other picture.
#include "platform/core/Behaviour.h"
#include "platform/render/Texture.h"

#include <string>
#include <vector>

namespace content::visuals {

inline constexpr int kThumbnailWidth = 256;
inline constexpr int kThumbnailHeight = 160;

// Every thumbnail's sprite name, vehicles, then guns, then locations.
const std::vector<std::string>& thumbnailNames();
// Draws one thumbnail by sprite name: builds its model or scenery out of sight, draws it and
// destroys it at once. Registers nothing. Null (logged once) for a name that is not a thumbnail.
rw::TextureRef paintThumbnail(const std::string& name);
// Paints up to `limit` of the thumbnails not yet painted in this process and registers them as
// sprites, in place of the stand-ins; returns how many it painted.
int paintPendingThumbnails(int limit);
// Paints all of them that are still pending.
void paintThumbnails();
int pendingThumbnailCount();
// Forgets what was painted, so the next paint starts over (tests that count paints).
void forgetPaintedThumbnails();

// Placed in a scene, paints the pending thumbnails a few per frame over its first frames.
class ThumbnailPainter : public rw::Behaviour {
public:
    RW_COMPONENT(ThumbnailPainter)

    int perFrame = 3;

    void update() override;
};

} // namespace content::visuals
