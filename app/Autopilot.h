#pragma once
// A built-in driver for the run. Each frame, before input is sampled, it looks at the scene as a
// player looks at the screen (where the wrecks, the zombies and the guns are) and acts only through
// what a player has: the tilt or the steering buttons, the four fire buttons and the nitrous
// button. It steers for the gap of the next wreck row, fires the guns of the side a zombie comes
// from, and boosts when a zombie has latched on. When the scorecard has counted up it keeps the
// run's results and quits, plays again when asked to, or waits when a script leads the program.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GameEnd;
class Kel_IngameUiControl;
class NormalZombieController;
class playerCarControl;
class SmartZombieController;
class ZombiePoser;

namespace rw {
class BoxCollider;
}

namespace app {

class Autopilot : public rw::System {
public:
    // What the scorecard showed at the end of a run.
    struct Result {
        int kills = 0;
        int cash = 0;
        int distance = 0;
        int bestDistance = 0;
        bool newBest = false;
        double seconds = 0.0; // scaled time the run scene was loaded for
    };

    static Autopilot& get();

    // Press "PlayAgain" after each scorecard instead of quitting: endless play for measurements.
    bool replay = false;
    // Quit the program once the scorecard has counted up. A scenario script decides for itself
    // when the program stops, so with one the driver only drives.
    bool quitAtScorecard = true;

    void beginFrame() override;
    void onReset() override;

    // The last run's results, once its scorecard has counted up.
    const std::optional<Result>& lastResult() const { return last_; }
    int runsFinished() const { return runs_; }
    // The run interface's counters as they stand, for a run stopped before its end.
    static Result currentRun();
    // The results as the program prints them, one value a line.
    static std::string describe(const Result& r);

    // Where the steering aims: the x of a free gap, given the obstacles' x extents.
    struct Span {
        float lo, hi;
    };
    static std::vector<Span> freeGaps(Span road, std::vector<Span> blocked);
    static float aimWithin(const std::vector<Span>& gaps, float x, float fallback);

private:
    struct Seen {
        glm::vec3 centre{0.f};
        glm::vec3 half{0.f};
    };
    struct Zombie {
        rw::Ref<rw::GameObject> object;
        bool latched = false;
    };
    // The guns in the HUD's order: front left, back left, front right, back right.
    static constexpr std::array<const char*, 4> kFireButtons{"Topleft", "BottomLeft", "TopRight", "BottomRight "};

    struct Sight;
    void look(const playerCarControl& car);
    Sight& sightOf(rw::GameObject& root);
    static void probe(Sight& s, rw::GameObject& root);
    void lookAtWrecks(Sight& s, rw::GameObject& root);
    float steerTarget(const playerCarControl& car);
    // freeGaps into gaps, sorting blocked in place: the driver's own lists, kept from frame to frame.
    static void fillGaps(Span road, std::vector<Span>& blocked, std::vector<Span>& gaps);
    void steer(float error);
    void fire(const playerCarControl& car);
    void boost();
    void finishRun(const GameEnd& card);
    bool click(const char* name, int pointer);
    rw::GameObject* widget(const char* name);
    void releaseSteering();

    std::optional<Result> last_;
    int runs_ = 0;
    long frame_ = 0;
    rw::Ref<Kel_IngameUiControl> hud_;     // the run interface the widget cache belongs to
    rw::Ref<GameEnd> card_;
    bool recorded_ = false;                // this scene's scorecard has been read
    std::vector<std::pair<std::string, std::vector<rw::Ref<rw::GameObject>>>> widgets_;
    std::vector<Seen> wrecks_;
    std::vector<Zombie> zombies_;
    std::vector<glm::vec3> walkers_;
    struct Wreck {
        rw::Ref<rw::GameObject> object;
        rw::Ref<rw::BoxCollider> box; // its first box, looked up again only once that one is gone
    };
    // What the driver knows of a root object once it has seen it: which kind of thing it is and
    // where its wrecks are, so that a glance at the scene searches nothing. Scene objects get no
    // controllers after they are made, so a kind stays what it was until its controller goes.
    struct Sight {
        rw::Ref<rw::GameObject> root;
        rw::Ref<SmartZombieController> smart;
        rw::Ref<ZombiePoser> pose;
        rw::Ref<NormalZombieController> walker;
        bool zombie = false, walking = false;
        bool searched = false; // its wrecks are collected
        std::vector<Wreck> wrecks;
    };
    // By root object (the address is identity only: the sight's handle says whether it is still
    // that object).
    std::unordered_map<const rw::GameObject*, Sight> sights_;
    // Lists steerTarget fills each frame, kept to spare the allocations.
    std::vector<Span> beside_, ahead_, all_, gaps_;
    std::array<long, 4> lastShot_{-100, -100, -100, -100};
    std::array<long, 4> inLineSince_{-1, -1, -1, -1}; // frame a zombie came into each gun's line
    long lastBoost_ = -100000;
    int heldSteer_ = 0; // -1 left button held, +1 right, 0 none
};

} // namespace app
