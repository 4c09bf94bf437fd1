#pragma once
// The interface's pictures, painted in code and registered by name for Image::sprite: "coin",
// "zombie", "heart", "nitro", "fire", "pause", "arrowLeft", "arrowRight", "star", "lock", "circle",
// "gun0".."gun2", "vehicle0".."vehicle9", "location0".."location9".
#include <string>

namespace rw {
class GameObject;
}

namespace content::visuals {

// Safe to call more than once; the pictures are made the first time.
void registerSprites();

// A full-screen panel shows one of the backdrop pictures, "backdropSplash" or "backdropMenu": a
// road running off toward a dusky horizon. Its own colour is kept for the layout's sake only.
void dressBackdrop(rw::GameObject& panel, const std::string& picture);

} // namespace content::visuals
