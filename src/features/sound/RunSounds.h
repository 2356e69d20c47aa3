#ifndef CAVERNWRIGHT_RUNSOUNDS_H
#define CAVERNWRIGHT_RUNSOUNDS_H

#include "Enemy.h"
#include "HeroClasses.h"
#include "Potion.h"
#include "SoundBoard.h"
#include "SoundFileStream.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundSource.hpp>

// Which events of the game are heard, and when. The game tells what happened; the rules of
// hearing it live here: the keys shoot and drink in every state, but only a run is heard doing
// it; the hero's hurt is heard only when its hit points fell; and a paused run is silent, its
// effects stopped and its music held until it goes on. The player sets the music's volume and
// the effects' apart, each in percent of its level in the game's mix.
class RunSounds
{
public:
    // The music's volume in the mix (SFML's percent) at the player's full music volume: the
    // effects' files are levelled against it, so that the loudest burst over the loudest
    // music does not clip.
    static constexpr float MusicLevel = 75.f;

    // Stops music and opens on it a level track drawn at random (one rand() draw), read through
    // file (which must outlive the music's playing), looping, without playing it: a new one for
    // every floor. The music keeps its volume.
    static void openLevelTrack(sf::Music& music, SoundFileStream& file);

    // Starts and stops the track opened on music; without a sound card they do nothing, as
    // nothing was opened.
    static void startTrack(sf::Music& music);
    static void stopTrack(sf::Music& music);

    // The sounds of the game, over the given music, which must outlive them; both at the
    // player's full volume.
    explicit RunSounds(sf::SoundSource& music);

    // The player's volumes, from 0 (silent) to 100 (the mix as it was levelled), for the
    // music and for the effects.
    void setMusicVolume(int percent);
    void setEffectsVolume(int percent);
    int musicVolume() const { return m_musicVolume; }
    int effectsVolume() const { return m_effectsVolume; }

    // A new frame: the limits of the board on the sounds of one frame start again.
    void beginFrame();

    // Silences the run while it stands still (effects stopped, music held) and lets it be heard
    // again when it goes on; the game says so every frame.
    void setPaused(bool paused);

    // The events of a run.
    void runStarted();
    void shotFired(HERO_CLASS heroClass);
    void potionDrunk(POTION_TYPE type);
    void enemyHit(ENEMY_KIND kind);
    void enemyKilled(ENEMY_KIND kind);
    // The hero was touched by an enemy: heard only if it lost hit points.
    void heroTouched(double hitPointsBefore, double hitPointsAfter);
    void floorCleared();
    // The run is over: its keys are not heard any more.
    void heroDied();

    // The menu's selection moved to another class.
    void menuMoved();

    // The board that plays the effects.
    SoundBoard& board() { return m_board; }
    const SoundBoard& board() const { return m_board; }

private:
    SoundBoard m_board;
    sf::SoundSource& m_music;
    int m_musicVolume = 100;
    int m_effectsVolume = 100;
    bool m_inRun = false;
    bool m_paused = false;
};

#endif
