#include "SoundBoard.h"

#include "AssetPath.h"
#include "AudioDevice.h"
#include "ErrorSilence.h"
#include "SoundFileStream.h"

#include <algorithm>

static_assert(SoundBoard::MaxSameSoundPerFrame <= SoundBoard::VoicesPerSound,
              "a frame starts a sound no more often than it has voices");
static_assert(SoundBoard::MaxSoundsPerFrame * SoundBoard::MaxSameSoundPerFrame <=
                  SoundBoard::VoiceCount,
              "a frame's sounds fit in the voices heard at once");

namespace
{
// Loads buffer from the file at path read in blocks; a file that fails that way is loaded
// again from its path, which says what is wrong with it as it always did.
bool loadSound(sf::SoundBuffer& buffer, SoundFileStream& file, const std::string& path)
{
    if (file.open(path))
    {
        ErrorSilence silence;
        if (buffer.loadFromStream(file))
            return true;
    }
    return buffer.loadFromFile(path);
}
} // namespace

SoundBoard::SoundBoard()
{
    // Without a sound card the board stays silent: nothing loaded, no voice made.
    if (!AudioDevice::isOpen())
        return;
    m_buffers.resize(SOUND_COUNT);
    // Made once, before a voice points at a buffer: the voices never move.
    m_voices.resize(Voices);
    SoundFileStream file;
    for (int sound = 0; sound < SOUND_COUNT; ++sound)
    {
        m_loaded[sound] =
            loadSound(m_buffers[sound], file,
                      AssetPath::of(std::string("sounds/") + SoundKinds[sound].file + ".wav"));
        if (!m_loaded[sound])
            continue;
        for (int k = 0; k < VoicesPerSound; ++k)
            m_voices[sound * VoicesPerSound + k].setBuffer(m_buffers[sound]);
    }
}

const char* SoundBoard::fileName(SOUND sound)
{
    return SoundKinds[sound].file;
}

bool SoundBoard::isLoaded(SOUND sound) const
{
    return m_loaded[sound];
}

void SoundBoard::play(SOUND sound)
{
    if (m_voices.empty() || m_paused || !m_loaded[sound] || m_startedThisFrame[sound] >= MaxSameSoundPerFrame ||
        m_soundsThisFrame >= MaxSoundsPerFrame)
        return;
    const int voice = voiceFor(sound);
    if (m_voices[voice].getStatus() != sf::Sound::Playing && voicesPlaying() >= VoiceCount)
        stopLongestPlaying();
    m_voices[voice].stop();
    m_voices[voice].play();
    m_startedAt[voice] = ++m_starts;
    ++m_startedThisFrame[sound];
    ++m_soundsThisFrame;
    ++m_timesStarted[sound];
}

void SoundBoard::beginFrame()
{
    m_startedThisFrame.fill(0);
    m_soundsThisFrame = 0;
}

void SoundBoard::setPaused(bool paused)
{
    // The game says so every frame; only the change stops the voices.
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        for (sf::Sound& voice : m_voices)
            voice.stop();
}

void SoundBoard::setVolume(float percent)
{
    for (sf::Sound& voice : m_voices)
        voice.setVolume(percent);
}

int SoundBoard::voicesPlaying() const
{
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [](const sf::Sound& voice)
                                          { return voice.getStatus() == sf::Sound::Playing; }));
}

int SoundBoard::voicesPlaying(SOUND sound) const
{
    int playing = 0;
    if (m_voices.empty())
        return playing;
    for (int k = 0; k < VoicesPerSound; ++k)
        if (m_voices[sound * VoicesPerSound + k].getStatus() == sf::Sound::Playing)
            ++playing;
    return playing;
}

int SoundBoard::voiceFor(SOUND sound) const
{
    int chosen = sound * VoicesPerSound;
    for (int voice = chosen; voice < (sound + 1) * VoicesPerSound; ++voice)
    {
        if (m_voices[voice].getStatus() != sf::Sound::Playing)
            return voice;
        if (m_startedAt[voice] < m_startedAt[chosen])
            chosen = voice;
    }
    return chosen;
}

// The new sound wins over the one that has played longest: the new one is what just happened
// in the game, and every sound falls away toward its end, so the oldest is the quietest to cut
// and the least missed. Dropping the new sound instead would silence a shot or a kill the
// player is looking at.
void SoundBoard::stopLongestPlaying()
{
    int oldest = -1;
    for (int voice = 0; voice < Voices; ++voice)
        if (m_voices[voice].getStatus() == sf::Sound::Playing &&
            (oldest < 0 || m_startedAt[voice] < m_startedAt[oldest]))
            oldest = voice;
    if (oldest >= 0)
        m_voices[oldest].stop();
}
