#include "RunSounds.h"

#include "AssetPath.h"
#include "AudioDevice.h"
#include "ErrorSilence.h"
#include "Language.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
int percentOf(int percent)
{
    return std::clamp(percent, 0, 100);
}
} // namespace

RunSounds::RunSounds(sf::SoundSource& music) : m_music(music)
{
    setMusicVolume(m_musicVolume);
}

void RunSounds::setMusicVolume(int percent)
{
    m_musicVolume = percentOf(percent);
    if (AudioDevice::isOpen())
        m_music.setVolume(MusicLevel * static_cast<float>(m_musicVolume) / 100.f);
}

void RunSounds::setEffectsVolume(int percent)
{
    m_effectsVolume = percentOf(percent);
    m_board.setVolume(static_cast<float>(m_effectsVolume));
}

void RunSounds::beginFrame()
{
    m_board.beginFrame();
}

void RunSounds::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_board.setPaused(paused);
    if (!AudioDevice::isOpen())
        return;
    // Only the pause's own hold is undone: a track that never started stays silent.
    if (paused && m_music.getStatus() == sf::SoundSource::Playing)
        m_music.pause();
    else if (!paused && m_music.getStatus() == sf::SoundSource::Paused)
        m_music.play();
}

void RunSounds::runStarted()
{
    m_inRun = true;
    m_board.play(RUN_START);
}

void RunSounds::shotFired(HERO_CLASS heroClass)
{
    if (m_inRun)
        m_board.play(HeroClasses[heroClass].shotSound);
}

void RunSounds::potionDrunk(POTION_TYPE type)
{
    if (m_inRun)
        m_board.play(PotionKinds[type].drinkSound);
}

void RunSounds::enemyHit(ENEMY_KIND kind)
{
    m_board.play(EnemyKinds[kind].hitSound);
}

void RunSounds::enemyKilled(ENEMY_KIND kind)
{
    m_board.play(EnemyKinds[kind].killedSound);
}

void RunSounds::heroTouched(double hitPointsBefore, double hitPointsAfter)
{
    // Defence can take the whole blow, and a touch in the damage window takes nothing.
    if (hitPointsAfter < hitPointsBefore)
        m_board.play(HERO_HURT);
}

void RunSounds::floorCleared()
{
    m_board.play(FLOOR_CLEARED);
}

void RunSounds::heroDied()
{
    m_inRun = false;
    m_board.play(HERO_DIED);
}

void RunSounds::menuMoved()
{
    m_board.play(MENU_MOVE);
}

namespace
{
// Opens music on the track read through file, without a word on SFML's error stream: a track
// that fails here is opened again from its path, which says what is wrong with it.
bool openQuietly(sf::Music& music, SoundFileStream& file)
{
    ErrorSilence silence;
    return music.openFromStream(file);
}
} // namespace

void RunSounds::openLevelTrack(sf::Music& music, SoundFileStream& file)
{
    // The track is drawn whether or not it can be heard: the draws decide the run.
    int track = std::rand() % 5 + 1;
    if (!AudioDevice::isOpen())
        return;
    std::string path = AssetPath::of("music/level_" + std::to_string(track) + ".wav");
    // The music's own thread reads the file while it plays: it stops before the file changes.
    music.stop();
    if (!(file.open(path) && openQuietly(music, file)) && !music.openFromFile(path))
        std::cout << Language::tr("Erro ao carregar musica!") << std::endl;
    music.setLoop(true);
}

void RunSounds::startTrack(sf::Music& music)
{
    if (AudioDevice::isOpen())
        music.play();
}

void RunSounds::stopTrack(sf::Music& music)
{
    if (AudioDevice::isOpen())
        music.stop();
}
