// The OpenAL back end on OpenAL Soft's wave writer: a real device that mixes in real time into a
// file instead of a sound card, so these run on any machine. Without any OpenAL device they skip.
#include "EngineTest.h"
#include "Program.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/GameObject.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace rw::test {
namespace {

constexpr int kRate = 22050;

ClipRef tone(const std::string& name, double seconds, float hz = 440.f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
    return AudioClip::create(name, s, kRate);
}

// Float samples of the wave writer's file, read once the device has closed it.
std::vector<float> readWave(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            const std::size_t end = std::min(bytes.size(), body + size);
            for (std::size_t i = body; i + 4 <= end; i += 4) {
                float v = 0.f;
                std::memcpy(&v, bytes.data() + i, 4);
                out.push_back(v);
            }
            return out;
        }
        at = body + size + (size & 1u);
    }
    return out;
}

float peakOf(const std::vector<float>& s) {
    float p = 0.f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Waits on the wall clock for the mixer thread, which runs in real time.
bool within(double seconds, const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class OpenAl : public EngineTest {
protected:
    // OpenAL Soft reads its configuration once per process, before its first device opens.
    static void SetUpTestSuite() {
        folder_ = new TempDir();
        wave_ = folder_->file("out.wav");
        folder_->write("alsoft.conf", "[general]\nchannels = mono\nsample-type = float32\nfrequency = 22050\n"
                                      "dither = false\n[wave]\nfile = " + wave_ + "\n");
        setenv("ALSOFT_CONF", folder_->file("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        EngineTest::SetUp();
        std::string why;
        device_ = OpenAlBackend::open(&why);
        if (!device_) GTEST_SKIP() << "no OpenAL device: " << why;
    }
    void TearDown() override {
        AudioSystem::get().setBackend(nullptr);
        device_.reset();
        EngineTest::TearDown();
    }

    // The device's own clock: the samples its wave writer has put in the file so far, which grows
    // as the mixer runs. On a busy machine the mixer falls behind the wall clock, so a sleep says
    // nothing about how much was mixed; this waits for the mixer itself, up to a deadline.
    static std::size_t mixedSoFar() { return readWave(wave_).size(); }
    static bool mixes(double seconds, double deadline = 10.0) {
        const std::size_t until = mixedSoFar() + static_cast<std::size_t>(seconds * kRate);
        return within(deadline, [until] { return mixedSoFar() >= until; });
    }

    std::unique_ptr<OpenAlBackend> device_;
    static inline TempDir* folder_ = nullptr;
    static inline std::string wave_;
};

// Through the engine: a source on an object, heard through a listener, written by the device.
TEST_F(OpenAl, PlaysWhatASourcePlaysAndNothingWithoutAListener) {
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "with a listener" : "without one");
        if (!device_) device_ = OpenAlBackend::open();
        ASSERT_NE(device_, nullptr);
        OpenAlBackend* device = device_.get();
        AudioSystem::get().setBackend(std::move(device_));
        if (heard) GameObject::create("Ears")->addComponent<AudioListener>();
        auto* speaker = GameObject::create("Speaker")->addComponent<AudioSource>();
        speaker->setClip(tone("Tone", 1.0));
        speaker->play();
        frames(1);
        EXPECT_TRUE(within(2.0, [&] { return device->soundingVoices(speaker->id()) == 1; }));
        ASSERT_TRUE(mixes(0.3)) << "the device mixed nothing into " << wave_;
        AudioSystem::get().setBackend(nullptr); // closes the device, which finishes the file
        const std::vector<float> out = readWave(wave_);
        ASSERT_FALSE(out.empty()) << "the wave writer wrote nothing to " << wave_;
        if (heard) {
            EXPECT_GT(peakOf(out), 0.1f);
        } else {
            EXPECT_LT(peakOf(out), 1e-4f);
        }
        resetEngine();
    }
}

TEST_F(OpenAl, LoopsKeepPlayingAndSingleClipsEnd) {
    const ClipRef shortTone = tone("Short", 0.1);
    device_->play(1, shortTone, 1.f, 1.f, false);
    device_->play(2, shortTone, 1.f, 1.f, true);
    EXPECT_EQ(device_->soundingVoices(1), 1u);
    EXPECT_EQ(device_->soundingVoices(2), 1u);
    EXPECT_TRUE(within(3.0, [&] { return device_->soundingVoices(1) == 0; }));
    // Two more lengths of the clip past the single one's end.
    ASSERT_TRUE(mixes(0.2)) << "the device mixed nothing into " << wave_;
    EXPECT_EQ(device_->soundingVoices(2), 1u) << "a looping clip ended";
    device_->setLoop(2, false);
    EXPECT_TRUE(within(3.0, [&] { return device_->soundingVoices(2) == 0; })) << "switching looping off let it run on";
    device_->play(2, shortTone, 1.f, 1.f, true);
    device_->stop(2);
    EXPECT_EQ(device_->soundingVoices(2), 0u);
}

TEST_F(OpenAl, OneShotsLayerAndGiveTheirVoicesBack) {
    const ClipRef bed = tone("Bed", 2.0, 220.f);
    device_->play(7, bed, 0.5f, 1.f, true);
    ClipRef blip = tone("Blip", 0.05, 880.f);
    for (int i = 0; i < 3; ++i) device_->oneShot(7, blip, 1.f);
    EXPECT_EQ(device_->soundingVoices(7), 4u);
    EXPECT_EQ(device_->sourceCount(), 4u);
    EXPECT_EQ(device_->bufferCount(), 2u);

    EXPECT_TRUE(within(3.0, [&] { return device_->soundingVoices(7) == 1; }));
    device_->update();
    // Finished one-shots hand their voices back for the next ones; the main clip keeps its own.
    EXPECT_EQ(device_->sourceCount(), 1u);
    device_->oneShot(7, blip, 1.f);
    EXPECT_EQ(device_->sourceCount(), 2u);
    EXPECT_TRUE(within(3.0, [&] { return device_->soundingVoices(7) == 1; }));

    // A buffer goes once nothing can play its clip again.
    blip.reset();
    device_->update();
    EXPECT_EQ(device_->bufferCount(), 1u);

    device_->release(7);
    EXPECT_EQ(device_->soundingVoices(7), 0u);
    EXPECT_EQ(device_->sourceCount(), 0u);
}

TEST_F(OpenAl, OddRequestsAreHarmless) {
    const ClipRef empty = AudioClip::create("Empty", std::vector<std::int16_t>{}, kRate);
    const ClipRef noRate = AudioClip::create("NoRate", std::vector<std::int16_t>(100, 1000), 0);
    device_->play(3, tone("Long", 2.0), 1.f, 1.f, false);
    device_->play(3, empty, 1.f, 1.f, false); // replaces what played
    device_->oneShot(3, noRate, 1.f);
    device_->oneShot(3, nullptr, 1.f);
    EXPECT_EQ(device_->soundingVoices(3), 0u);
    // Negative pitch counts by its size, as a source measures it; zero holds the clip.
    device_->play(4, tone("T", 0.5), 1.f, -2.f, false);
    device_->setPitch(4, 0.f);
    EXPECT_EQ(device_->soundingVoices(4), 1u);
    device_->stop(99);
    device_->release(99);
    device_->setGain(98, 0.5f);
    device_->stopAll();
    EXPECT_EQ(device_->soundingVoices(4), 0u);
    EXPECT_EQ(device_->sourceCount(), 0u);
}

} // namespace
} // namespace rw::test
