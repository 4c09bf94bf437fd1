#include "app/Game.h"

#include "app/ScriptRunner.h"
#include "content/BuildList.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Network.h"
#include "platform/app/Version.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/core/GameObject.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace app {

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() { rw::Settings::store().close(); }

void Game::startServices() {
    rw::Log::setEcho(rw::LogLevel::Warning, true);
    rw::Application::setDevMode(options_.dev);
    rw::Network::forceOffline(options_.offline);
    rw::Random::seed(options_.seed.value_or(options_.headless ? 0u : static_cast<unsigned>(std::random_device{}())));

    rw::World& w = rw::World::get();
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());

    if (!options_.dataDir.empty()) rw::Application::setDataFolder(options_.dataDir);
    const std::string folder = rw::Application::dataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        rw::Log::warning("The data folder " + folder + " cannot be created (" + ec.message() +
                         "); settings will not be kept after this launch.");
        rw::Settings::useMemory();
    } else {
        rw::Settings::openFile(folder + "/settings.db");
    }
    content::installBuildList();
}

void Game::startScene() {
    int index = 0;
    if (options_.scene) {
        char* end = nullptr;
        const long n = std::strtol(options_.scene->c_str(), &end, 10);
        index = (!options_.scene->empty() && *end == '\0') ? static_cast<int>(n) : rw::SceneManager::indexOf(*options_.scene);
        if (index < 0 || index >= static_cast<int>(rw::SceneManager::buildList().size()))
            throw UsageError("no scene '" + *options_.scene + "' in the build list");
    }
    rw::SceneManager::loadNow(index);
}

int Game::run() {
    if (options_.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("roadwrath %s\n", ROADWRATH_VERSION);
        return 0;
    }
    if (!options_.adsFile.empty()) throw UsageError("--ads is not available yet: this build has no ad networks");
    if (options_.autopilot) throw UsageError("--autopilot is not available yet: this build has no run to drive");
    if (!options_.headless) {
        std::fprintf(stderr, "roadwrath: this build has no window yet; run it with --headless\n");
        return 1;
    }
    // Read the script before anything starts, so a bad line fails without touching the store.
    ScenarioScript script;
    if (!options_.script.empty()) script = ScenarioScript::load(options_.script);
    startServices();
    startScene();

    long limit = options_.frames.value_or(-1);
    if (options_.script.empty()) {
        // Without a script a headless run plays ten seconds, unless told otherwise.
        if (limit < 0) limit = static_cast<long>(10.0 / options_.dt);
        for (long i = 0; i < limit && !rw::Application::quitRequested(); ++i) rw::FrameLoop::step(options_.dt);
    } else {
        ScriptRunner runner(script, options_.dt, limit);
        runner.run();
    }
    rw::Settings::store().commitFrame();
    printSummary();
    return 0;
}

void Game::printSummary() const {
    if (!options_.script.empty()) return;
    rw::Scene* s = rw::World::get().activeScene();
    std::printf("roadwrath: %ld frames, %.2f s, scene %s\n", rw::Time::frameCount(), rw::Time::time(),
                s ? s->name().c_str() : "(none)");
}

} // namespace app
