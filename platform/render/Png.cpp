/*
 * Checks a picture's dimensions against its buffer and writes it as a PNG through stb_image_write.
 */
#include "platform/render/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace rw {

bool writePng(const Picture& picture, const std::string& path, std::string& error) {
    // The writer trusts the dimensions, so a short buffer would be read past its end.
    if (picture.width < 1 || picture.height < 1 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u) {
        error = "the picture is empty";
        return false;
    }
    // Cleared so that an older failure is not reported as this one's reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "cannot write " + path + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
        return false;
    }
    return true;
}

} // namespace rw
