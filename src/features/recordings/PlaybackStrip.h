#ifndef CAVERNWRIGHT_PLAYBACKSTRIP_H
#define CAVERNWRIGHT_PLAYBACKSTRIP_H

#include "RecordingReplay.h"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The band that tells a viewer what a recording holds while it is watched: the class, the seed
// and when the run began on its first line; on the second a bar of the frames played out of
// all, and what the playback is doing ("Pausado", "4x", or the cut where a recording that lost
// its end stops). It lies across the window just under the HUD's top texts, over the floor
// only, and is drawn in the window's own coordinates whatever the camera does.
class PlaybackStrip
{
public:
    // The band's top, under the HUD's health bar and status, and its height.
    static constexpr float Top = 52.f;
    static constexpr float Height = 38.f;

    // A band in font across a window of windowSize.
    PlaybackStrip(const sf::Font& font, sf::Vector2u windowSize);

    // Tells what replay holds and how far it has come; without one, the band shows nothing.
    void show(const RecordingReplay* replay);

    // Brings the band up to date with replay and draws it, unless there is none.
    void draw(sf::RenderTarget& target, const RecordingReplay* replay);

    // When a run began, as the band writes it in the language spoken: "18/12/2026 06:59" in
    // Portuguese, "2026-12-18 06:59" in English, in UTC.
    static std::string dateOf(std::uint64_t secondsSince1970);

    // Whether the band is shown.
    bool isShown() const { return m_shown; }

    // The class, the seed and the date.
    const sf::Text& getRunText() const { return m_run; }

    // What the playback is doing; empty while it plays at its pace.
    const sf::Text& getStateText() const { return m_state; }

    // The part of the bar filled by the frames played.
    const sf::RectangleShape& getPlayedBar() const { return m_played; }

    // The bar's whole length.
    const sf::RectangleShape& getWholeBar() const { return m_whole; }

    // The texts the band draws, in the window's coordinates; none while hidden.
    std::vector<const sf::Text*> texts() const;

private:
    sf::RectangleShape m_band;
    sf::RectangleShape m_whole;
    sf::RectangleShape m_played;
    sf::Text m_run;
    sf::Text m_state;
    bool m_shown = false;
};

#endif
