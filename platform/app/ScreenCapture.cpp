#include "platform/app/ScreenCapture.h"

#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"

#include <filesystem>

namespace rw {

std::string ScreenCapture::resolve(const std::string& file) {
    const std::filesystem::path p(file);
    if (p.is_absolute()) return file;
    return (std::filesystem::path(Application::dataFolder()) / p).string();
}

void ScreenCapture::captureScreenshot(const std::string& file, int superSize) {
    RenderSystem::get().requestCapture(resolve(file), superSize);
}

bool ScreenCapture::writeNow(const std::string& file, int superSize, std::string& error) {
    const std::string path = resolve(file);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return RenderSystem::get().writeCapture(path, superSize, error);
}

} // namespace rw
