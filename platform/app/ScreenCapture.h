#pragma once
// Screenshots to PNG files. A relative file name lands in the data folder. A picture is written
// whole or not at all: one that cannot be written leaves no empty or partial file behind.
#include <string>

namespace rw {

class ScreenCapture {
public:
    // The screen as drawn this frame, superSize times larger each way, written once the frame is
    // drawn. What goes wrong is one line in the log.
    static void captureScreenshot(const std::string& file, int superSize = 1);
    // Draws the world as it stands and writes it now (scenario scripts); false with the reason.
    static bool writeNow(const std::string& file, int superSize, std::string& error);
    // Where a file name is written: relative names inside the data folder.
    static std::string resolve(const std::string& file);

    // The main loop writes this frame's requested pictures once the frame is drawn.
    static void writeRequested();
    // A fresh launch forgets requests not yet written.
    static void clearRequests();
};

} // namespace rw
