// Band-limited oscillators shared by the music and the sound effects.
#ifndef CAVERNWRIGHT_ASSETS_WAVES_H
#define CAVERNWRIGHT_ASSETS_WAVES_H

#include <cmath>
#include <cstdint>

// The correction that rounds off a jump of a wave at phase 0 over one sample (PolyBLEP), so
// that high notes do not alias. dt is the phase step of one sample.
inline double polyBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A band-limited pulse at the given phase in [0, 1), high for the duty share of the cycle,
// with no offset whatever the duty.
inline double pulseWave(double phase, double dt, double duty)
{
    double value = phase < duty ? 1.0 : -1.0;
    value += polyBlep(phase, dt);
    double falling = phase - duty;
    falling -= std::floor(falling);
    value -= polyBlep(falling, dt);
    return value - (2.0 * duty - 1.0);
}

// A band-limited rising sawtooth at the given phase in [0, 1).
inline double sawWave(double phase, double dt)
{
    return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

// White noise in [-1, 1] from a fixed seed: the same noise on every build.
class WhiteNoise
{
public:
    explicit WhiteNoise(std::uint32_t seed = 0x1234567u) : m_state(seed) {}

    // The next sample of the noise.
    float next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state & 0xFFFF) / 32767.5f - 1.0f;
    }

private:
    std::uint32_t m_state;
};

#endif
