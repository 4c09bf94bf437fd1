// Any bytes found where the settings file should be: the store either loads them or moves them
// aside, and in both cases ends up with a file it can write to and read back whole on the next
// start. Each input lives in a folder of its own under TMPDIR, emptied after every run and removed
// at exit, so a fuzzing session leaves nothing behind.
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "rw-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "fuzz_settings: cannot make a folder in %s\n", fs::temp_directory_path().c_str());
            std::abort();
        }
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }
    // Files the store moved aside, which it names settings.db.unreadable-<date>.
    std::size_t movedAside() const {
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(path_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            n += it->path().filename().string().rfind("settings.db.unreadable", 0) == 0;
        return n;
    }
    void empty() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec)) fs::remove_all(entry.path(), ec);
    }

private:
    fs::path path_;
};

constexpr const char* kWritten = "fuzz.written";

Folder& folder() {
    static Folder f;
    return f;
}

// abort() skips static destructors, so the folder goes first; libFuzzer keeps the input itself.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_settings: %s\n", what.c_str());
    for (const rw::LogLine& line : rw::Log::lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
    std::error_code ec;
    fs::remove_all(folder().path(), ec);
    std::abort();
}

bool sameEntries(const std::vector<rw::SettingsStore::Entry>& a, const std::vector<rw::SettingsStore::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].type != b[i].type) return false;
        switch (a[i].type) {
        case rw::SettingType::Int:
            if (a[i].i != b[i].i) return false;
            break;
        case rw::SettingType::Float:
            // A NaN read back is still a NaN.
            if (!(a[i].f == b[i].f || (std::isnan(a[i].f) && std::isnan(b[i].f)))) return false;
            break;
        case rw::SettingType::String:
            if (a[i].s != b[i].s) return false;
            break;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rw::Log::setEcho(rw::LogLevel::Error, false);
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (folder().path() / "settings.db").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) fail("cannot write the input file");
    }

    std::vector<rw::SettingsStore::Entry> loaded;
    {
        rw::SettingsStore store;
        // The folder is ours and writable: whatever the bytes, a file must come of it.
        if (!store.open(path)) fail("the store fell back to memory in a writable folder");
        for (auto& entry : store.entries())
            if (entry.key != kWritten) loaded.push_back(entry);
        store.setString(kWritten, "after load");
        store.commitFrame();
        if (store.hasPendingChanges()) fail("a commit to the loaded file failed");
    }
    const std::size_t movedAfterFirstOpen = folder().movedAside();

    {
        rw::SettingsStore store;
        if (!store.open(path)) fail("the file the store wrote does not open again");
        if (folder().movedAside() != movedAfterFirstOpen) fail("the file the store wrote was moved aside");
        if (store.getString(kWritten) != "after load") fail("the value written after load is gone");
        store.deleteKey(kWritten);
        store.save();
        if (!sameEntries(loaded, store.entries())) fail("the loaded values changed across a reopen");
    }

    rw::Log::clear();
    folder().empty();
    return 0;
}
