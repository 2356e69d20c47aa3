#ifndef CAVERNWRIGHT_SOUNDBOARD_H
#define CAVERNWRIGHT_SOUNDBOARD_H

#include "SoundKinds.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <array>
#include <cstdint>
#include <vector>

// The voices that play the game's sound effects.
//
// Every file is loaded once, when the board is made, and played on voices made at the same
// time: each sound has VoicesPerSound voices of its own, bound to its samples for good, since
// binding a voice to other samples allocates (in SFML and in OpenAL) and nothing may allocate
// while the game plays. The limits below keep a crowded fight from piling up: the levels of
// the sound files are set so that the loudest burst they let through in one frame, over the
// loudest music, does not clip (checked by the asset tests).
//
// A sound whose file is missing or spoiled stays silent: the game plays on, and only SFML's
// own line on standard error tells.
class SoundBoard
{
public:
    // Voices of each sound: a sound started again while both still ring takes the older.
    static constexpr int VoicesPerSound = 2;
    // Voices heard at once, over all sounds.
    static constexpr int VoiceCount = 8;
    // Starts of one sound in one frame. Copies started in the same frame reach the mixer on
    // the same sample: they make one sound twice as loud, not two sounds, so one is enough.
    static constexpr int MaxSameSoundPerFrame = 1;
    // Sounds started in one frame, all sounds together.
    static constexpr int MaxSoundsPerFrame = 3;
    // The voices of all sounds, VoicesPerSound for each sound in turn.
    static constexpr int Voices = SOUND_COUNT * VoicesPerSound;

    // Loads every sound from sounds/<file>.wav of the asset tree.
    SoundBoard();

    SoundBoard(const SoundBoard&) = delete;
    SoundBoard& operator=(const SoundBoard&) = delete;

    // The file's name in sounds/ without ".wav", e.g. "shot_blade".
    static const char* fileName(SOUND sound);

    // Whether the sound's file was loaded, so that the sound can be heard.
    bool isLoaded(SOUND sound) const;

    // Starts the sound, unless the run is paused, its file did not load, or this frame has
    // already started it or started as many sounds as it may.
    void play(SOUND sound);

    // A new frame: the limits on the sounds started in one frame start again.
    void beginFrame();

    // Pausing stops every voice (the sounds are short: none is left to go on late after the
    // pause); while paused, play does nothing.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // The voices that are playing now, as OpenAL reports them: all of them, or those of one
    // sound.
    int voicesPlaying() const;
    int voicesPlaying(SOUND sound) const;

    // Sets the volume of every voice, in percent of the levels of the sound files (100, as
    // they were levelled, at first).
    void setVolume(float percent);

    // The volume a voice plays at, as OpenAL holds it.
    float voiceVolume(int voice) const { return m_voices.at(voice).getVolume(); }

    // How often the sound has been started since the board was made, whether or not it still
    // rings: what the game asked for and the board let through.
    int timesStarted(SOUND sound) const { return m_timesStarted[sound]; }

private:
    // The voice a new start of the sound takes: a quiet one of its own, or else its older.
    int voiceFor(SOUND sound) const;

    // Makes room for one more voice when VoiceCount are playing.
    void stopLongestPlaying();

    // A buffer for each sound and Voices voices, made only when there is a sound card: without
    // one each would be an OpenAL call that fails, and says so.
    std::vector<sf::SoundBuffer> m_buffers;
    std::array<bool, SOUND_COUNT> m_loaded{};
    std::vector<sf::Sound> m_voices;
    std::array<std::uint64_t, Voices> m_startedAt{}; // in starts counted since the board began
    std::array<int, SOUND_COUNT> m_startedThisFrame{};
    std::array<int, SOUND_COUNT> m_timesStarted{};
    int m_soundsThisFrame = 0;
    std::uint64_t m_starts = 0;
    bool m_paused = false;
};

#endif
