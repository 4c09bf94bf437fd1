/*
 * Passes the request on to the page under Emscripten; elsewhere does nothing.
 */
#include "platform/settings/DeviceStorage.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#endif

namespace rw {

void handFilesToDeviceStorage() {
#ifdef __EMSCRIPTEN__
    web::persistFiles();
#endif
}

} // namespace rw
