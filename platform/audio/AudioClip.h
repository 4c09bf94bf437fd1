#pragma once
// A sound as data: mono PCM at a sample rate. Clips are made once (synthesised by content) and
// shared by every source that plays them, so they are immutable and passed as ClipRef.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    // Float samples in -1 … 1; values outside are clipped, as a mixer would.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate);

    static ClipRef create(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    static ClipRef create(std::string name, const std::vector<float>& samples, int sampleRate);

    const std::string& name() const { return name_; }
    // 16-bit is what every OpenAL implementation takes without extensions.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // Seconds at pitch 1; 0 for an empty clip or a clip without a valid rate.
    double length() const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
};

} // namespace rw
