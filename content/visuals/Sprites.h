#pragma once
// The interface's pictures, painted in code and registered by name for Image::sprite: "coin",
// "zombie", "heart", "nitro", "fire", "pause", "arrowLeft", "arrowRight", "star", "lock", "circle",
// "gun0".."gun2", "vehicle0".."vehicle9", "location0".."location9".
namespace content::visuals {

// Safe to call more than once; the pictures are made the first time.
void registerSprites();

} // namespace content::visuals
