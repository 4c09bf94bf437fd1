// The cost the settings store adds to a frame: a busy frame that changes 100 keys, and an idle one.
#include "platform/settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A store on a file in a fresh folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "rw-bench-settings-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, which is why it gets the string's
        // own buffer. folder_ is set only on success; left empty, it tells the destructor that
        // there is nothing to remove.
        if (mkdtemp(pattern.data())) folder_ = pattern;
        store.open((std::filesystem::path(folder_) / "settings.db").string());
    }
    ~TempStore() {
        // The store is closed before its folder goes, so the file is not deleted while still open.
        // The error_code form of remove_all reports failure without throwing, as a destructor must
        // not throw.
        store.close();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    rw::SettingsStore store;

private:
    std::string folder_;
};

void BM_FrameWriting100Keys(benchmark::State& state) {
    TempStore temp;
    if (!temp.store.persistent()) {
        state.SkipWithError("no settings file could be made");
        return;
    }
    // The keys are built ahead of the loop, so that making strings is not timed with the writes.
    std::vector<std::string> intKeys;
    std::vector<std::string> floatKeys;
    for (int i = 0; i < 50; ++i) {
        intKeys.push_back("int key " + std::to_string(i));
        floatKeys.push_back("float key " + std::to_string(i));
    }
    int frame = 0;
    for (auto _ : state) {
        // Counting up gives every key a value other than the one it holds: frame 3 writes 3 and
        // 1.5 over 2 and 1.0. A repeated value would measure the idle case below.
        ++frame;
        for (const std::string& key : intKeys) temp.store.setInt(key, frame);
        for (const std::string& key : floatKeys) temp.store.setFloat(key, static_cast<float>(frame) * 0.5f);
        temp.store.commitFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameWriting100Keys);

void BM_FrameWithoutChanges(benchmark::State& state) {
    TempStore temp;
    // Filled and committed before timing starts, so the loop begins with nothing pending and "key
    // 7" already at 7.
    for (int i = 0; i < 100; ++i) temp.store.setInt("key " + std::to_string(i), i);
    temp.store.commitFrame();
    for (auto _ : state) {
        temp.store.setInt("key 7", 7); // the value it already holds
        temp.store.commitFrame();
    }
}
BENCHMARK(BM_FrameWithoutChanges);

} // namespace

BENCHMARK_MAIN();
