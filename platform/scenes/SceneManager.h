#pragma once
// The build list and scene loading. A load asked for during a frame happens at the end of that
// frame, so the behaviour that asked is never destroyed under its own feet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class Scene;

struct SceneDef {
    std::string name;
    std::vector<std::string> aliases; // other names that load the same scene
    std::function<void(Scene&)> build;
};

// An asynchronous load: progress rises to 0.9 once the scene is built and holds there until
// activation is allowed; then the scene replaces the current one and progress reads 1.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int buildIndex() const { return index_; }

private:
    friend class SceneManager;
    int index_ = -1;
    float progress_ = 0.f;
    bool done_ = false;
    Scene* staged_ = nullptr;
};

class SceneManager {
public:
    static void setBuildList(std::vector<SceneDef> list);
    static const std::vector<SceneDef>& buildList();
    // -1 when no scene of the build list has that name or alias.
    static int indexOf(const std::string& name);

    // Replace the current scene at the end of this frame; false (and a log line) for an unknown scene.
    static bool loadScene(const std::string& name);
    static bool loadScene(int buildIndex);
    static void reloadScene();
    static std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);

    // Load at once; only for callers outside the frame (start-up, scenario scripts).
    static bool loadNow(int buildIndex);

    // Frame loop steps: build pending asynchronous loads and activate the allowed ones; run a
    // pending synchronous load.
    static void advanceAsync();
    static void applyPendingLoad();
    static bool hasPendingLoad();

    static void reset();
};

} // namespace rw
