#pragma once
// The renderer's shader sources. Each body compiles under "#version 330 core" on a desktop and under
// "#version 300 es" on a phone; the header is chosen when the program is built.
namespace rw::gl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kFullScreenVertex; // one triangle over the whole target
extern const char* const kSkyVertex;
extern const char* const kSkyNoise; // functions the sky and the cloud bake use
extern const char* const kSkyFragment;
extern const char* const kCloudBakeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kSmoothingFragment;

} // namespace rw::gl::shaders
