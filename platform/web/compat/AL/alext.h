#pragma once
// OpenAL Soft's <AL/alext.h> for the browser build: Emscripten's OpenAL has no such header. The
// back end asks at run time whether an extension exists, so only its names are needed here.
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif
