/*
 * Queues screenshot requests and writes them later. captureScreenshot only stores the name and
 * scale; writeRequested hands each entry to writeNow, which resolves the path, makes its folder
 * and has replaceFile run the drawing.
 */
#include "platform/app/ScreenCapture.h"

#include "platform/app/Application.h"
#include "platform/app/ReplaceFile.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"

#include <filesystem>
#include <vector>

namespace rw {

namespace {
struct Request {
    std::string file;
    int superSize = 1;
};
std::vector<Request>& requests() {
    static std::vector<Request> r;
    return r;
}
} // namespace

std::string ScreenCapture::resolve(const std::string& file) {
    const std::filesystem::path p(file);
    if (p.is_absolute()) return file;
    // With the data folder /d, "shots/a.png" becomes /d/shots/a.png.
    return (std::filesystem::path(Application::dataFolder()) / p).string();
}

void ScreenCapture::captureScreenshot(const std::string& file, int superSize) { requests().push_back({file, superSize}); }

bool ScreenCapture::writeNow(const std::string& file, int superSize, std::string& error) {
    const std::string path = resolve(file);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A folder that cannot be made is reported by the write that follows.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The name passed in is replaceFile's temporary one, which ends in .part, so the picture's
    // format cannot be told from it.
    const auto draw = [superSize](const std::string& into, std::string& why) {
        return RenderSystem::get().writeCapture(into, superSize, why);
    };
    return replaceFile(path, draw, error);
}

void ScreenCapture::writeRequested() {
    std::vector<Request> due;
    // Taking the whole queue first leaves it empty: a request added while writing waits for the
    // next call, and a failed one is not tried again.
    due.swap(requests());
    for (const Request& r : due) {
        std::string error;
        if (!writeNow(r.file, r.superSize, error)) Log::warning("Screenshot " + resolve(r.file) + " not written: " + error);
    }
}

void ScreenCapture::clearRequests() { requests().clear(); }

} // namespace rw
