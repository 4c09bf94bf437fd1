#include "platform/settings/Settings.h"

#include "platform/time/Time.h"

#include <memory>

namespace rw {

namespace {
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> s;
    return s;
}
} // namespace

SettingsStore& Settings::store() {
    auto& s = current();
    if (!s) {
        s = std::make_unique<SettingsStore>();
        s->openInMemory();
    }
    return *s;
}

// The old store is closed first: reopening the same file must see its last writes. Retries of a
// store that cannot be written follow the frame loop's unscaled time, so a headless run at a fixed
// frame step retries on the same frames every time.
void Settings::openFile(const std::string& path) {
    if (current()) current()->close();
    auto s = std::make_unique<SettingsStore>();
    s->setClock([] { return Clock::get().unscaledTime; });
    s->open(path);
    current() = std::move(s);
}

void Settings::useMemory() {
    if (current()) current()->close();
    auto s = std::make_unique<SettingsStore>();
    s->openInMemory();
    current() = std::move(s);
}

SettingsCommit& SettingsCommit::get() {
    static SettingsCommit c;
    return c;
}

} // namespace rw
