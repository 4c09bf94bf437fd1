/*
 * Runs one launch from parsed options to exit code. Game::run answers help and version first, then
 * reads the ads file and the script, opens the window, starts the services, loads the first scene
 * and hands the frames to the window, a plain headless loop or a ScriptRunner. The order matters:
 * startServices looks at whether a window exists, and startScene needs the build list that
 * startServices installs. The destructor takes the services down again.
 */
#include "app/Game.h"

#include "app/Autopilot.h"
#include "app/Quote.h"
#include "app/SceneIndex.h"
#include "app/ScreenShotKeeper.h"
#include "app/ScriptRunner.h"
#include "app/WindowRunner.h"
#include "content/visuals/Sprites.h"
#include "content/BuildList.h"
#include "platform/ads/AdConfigFile.h"
#include "platform/ads/AdSdks.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Network.h"
#include "platform/app/OffscreenGl.h"
#include "platform/app/Version.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/GameObject.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace app {

namespace {
constexpr double kAutopilotCapSeconds = 600.0;
}

Game::Game(Options options) : options_(std::move(options)) {}

// Defined here because deleting the window needs the complete WindowRunner type, which the header
// only declares. It also runs after a launch that ended at help, version or a failed window, when
// startServices was never called. The settings store closes last, after the ads, the window and
// the renderer are gone.
Game::~Game() {
    // The ad networks' worker goes first: nothing it still holds may reach the game after this.
    rw::AdSdks::shutdown();
    window_.reset();
    rw::RenderSystem::get().shutdown();
    rw::Settings::store().close();
}

void Game::startServices() {
    rw::Log::setEcho(rw::LogLevel::Warning, true);
    rw::Application::setDevMode(options_.dev);
    rw::Network::forceOffline(options_.offline);
    // Without --seed a headless run starts from seed 0, so repeated runs begin with the same
    // random state, while a windowed one draws a fresh seed.
    rw::Random::seed(options_.seed.value_or(options_.headless ? 0u : static_cast<unsigned>(std::random_device{}())));

    rw::World& w = rw::World::get();
    // The driver's hands move before the input is sampled, so the frame sees them at once.
    if (options_.autopilot) {
        // With a script, the script decides when the run ends, so the driver must not quit at the
        // scorecard.
        Autopilot::get().quitAtScorecard = options_.script.empty();
        w.addSystem(&Autopilot::get());
    }
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&rw::PhysicsSystem::get());
    w.addSystem(&rw::AudioSystem::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());
    w.addSystem(&rw::RenderSystem::get());
    // Headless runs draw only for screenshots, on a context made when the first one is asked for.
    if (!window_) rw::RenderSystem::get().setOffscreenFactory(rw::makeOffscreenRenderer);
    content::visuals::registerSprites();

    // The folder has to be set before dataFolder is asked for, or the store would open in the
    // default place.
    if (!options_.dataDir.empty()) rw::Application::setDataFolder(options_.dataDir);
    const std::string folder = rw::Application::dataFolder();
    // With an error code, create_directories reports failure without throwing, and a folder that
    // already exists is no error. A failure costs only the saved settings; the launch goes on.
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

// Index 0 is the start unless something else is chosen. An explicit --scene wins over the driver's
// GamePlay, since that default applies only when no scene was given.
void Game::startScene() {
    int index = 0;
    // The driver plays a run; without a script to lead it there, it starts in the run scene.
    if (options_.autopilot && !options_.scene && options_.script.empty()) index = rw::SceneManager::indexOf("GamePlay");
    if (options_.scene) {
        index = sceneIndexFor(*options_.scene);
        if (index < 0) throw UsageError("no scene " + quote(*options_.scene) + " in the build list");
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
    if (!options_.adsFile.empty()) {
        // An error in the ads file is turned into a UsageError, so the caller meets it like any
        // other wrong option.
        try {
            rw::AdSdks::setDefaults(rw::readAdConfigFile(options_.adsFile));
        } catch (const rw::AdConfigError& e) {
            throw UsageError(e.what());
        }
    }
    // Read the script before anything starts, so a bad line fails without touching the store.
    ScenarioScript script;
    if (!options_.script.empty()) script = ScenarioScript::load(options_.script);
    // The window opens before the services, so a machine that cannot show one returns 1 without
    // the settings store being opened.
    if (!options_.headless) {
        std::string error;
        window_ = WindowRunner::open(options_.windowWidth, options_.windowHeight, error);
        if (!window_) {
            std::fprintf(stderr, "roadwrath: %s\n", error.c_str());
            return 1;
        }
    }
    startServices();
    keepScreenShotTool();
    startScene();

    // -1 stands for no limit. --frames 0 is a real limit, and the headless loop then runs no frame
    // at all.
    long limit = options_.frames.value_or(-1);
    if (window_ && options_.script.empty()) {
        window_->runLive(limit);
    } else if (options_.script.empty()) {
        // Without a script a headless run plays ten seconds, unless told otherwise; the driver plays
        // its run to the scorecard, within a cap of ten minutes.
        if (limit < 0) limit = static_cast<long>((options_.autopilot ? kAutopilotCapSeconds : 10.0) / options_.dt);
        for (long i = 0; i < limit && !rw::Application::quitRequested(); ++i) rw::FrameLoop::step(options_.dt);
    } else {
        ScriptRunner runner(script, options_.dt, limit);
        // The hook lets the window do its work after each scripted frame; when it returns false,
        // the script stops.
        if (window_) runner.setAfterFrame([this] { return window_->afterFrame(); });
        runner.run();
    }
    // All three ways of running come through here, so changes still pending after the last frame
    // get a final commit.
    rw::Settings::store().commitFrame();
    printSummary();
    return 0;
}

// Scripted runs print nothing here. A driver that has not finished has no last result, so the
// figures of its current run are shown instead.
void Game::printSummary() const {
    if (!options_.script.empty()) return;
    if (options_.autopilot) {
        if (const auto& result = Autopilot::get().lastResult()) {
            std::printf("roadwrath: autopilot run over after %.1f s\n%s", result->seconds,
                        Autopilot::describe(*result).c_str());
        } else {
            std::printf("roadwrath: autopilot stopped after %.1f s, before the run was over\n%s", rw::Time::time(),
                        Autopilot::describe(Autopilot::currentRun()).c_str());
        }
        return;
    }
    rw::Scene* s = rw::World::get().activeScene();
    std::printf("roadwrath: %ld frames, %.2f s, scene %s\n", rw::Time::frameCount(), rw::Time::time(),
                s ? s->name().c_str() : "(none)");
}

} // namespace app
