/*
 * Keeps a band of shapes and texts in step with a recording being played. The constructor fixes
 * what does not change: places, colours and the bar's whole length. draw() first calls show(),
 * which takes the run's header, the bar's share and the state from the replay, then draws in the
 * window's view and gives the camera's view back. A null replay hides the band, and m_shown tells
 * draw() and texts() so.
 */
#include "PlaybackStrip.h"

#include "GameText.h"
#include "Language.h"

#include <cstdio>
#include <ctime>

namespace
{
constexpr unsigned int LineSize = 16;
constexpr float Margin = 10.f;
constexpr float BarWidth = 200.f;
constexpr float BarHeight = 8.f;

const sf::Color BandColour(0, 0, 0, 170);
const sf::Color BarColour(60, 56, 50);
const sf::Color PlayedColour(250, 200, 90);

sf::String fromUtf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

// What the playback is doing, in the order a viewer needs to know it.
std::string stateOf(const RecordingReplay& replay)
{
    // One state is shown at a time: the cut hides a pause, and a pause hides the fast speed.
    if (replay.standsAtCut())
        return Language::tr("Gravação cortada aqui");
    if (replay.isPausedByViewer())
        return Language::tr("Pausado");
    if (replay.isFast())
        return std::to_string(RecordingReplay::FastSpeed) + "x";
    return "";
}
} // namespace

PlaybackStrip::PlaybackStrip(const sf::Font& font, sf::Vector2u windowSize)
{
    const float width = static_cast<float>(windowSize.x);
    m_band.setSize(sf::Vector2f(width, Height));
    m_band.setPosition(0.f, Top);
    m_band.setFillColor(BandColour);
    GameText::style(m_run, font, LineSize);
    m_run.setPosition(Margin, Top + 2.f);
    m_whole.setSize(sf::Vector2f(BarWidth, BarHeight));
    m_whole.setPosition(Margin, Top + 24.f);
    m_whole.setFillColor(BarColour);
    m_played.setPosition(m_whole.getPosition());
    m_played.setFillColor(PlayedColour);
    GameText::style(m_state, font, LineSize);
    m_state.setPosition(Margin + BarWidth + Margin, Top + 20.f);
}

void PlaybackStrip::show(const RecordingReplay* replay)
{
    m_shown = replay != nullptr;
    if (!replay)
        return;
    const RecordingHeader& header = replay->header();
    m_run.setString(fromUtf8(Language::tr(
        "%s  semente %s  %s", {Language::tr(HeroClasses[header.heroClass].name),
                               std::to_string(header.seed), dateOf(header.startedAt)})));
    const std::uint32_t all = replay->frameCount();
    // A recording without frames shows a full bar, which also avoids dividing by zero. With 150
    // frames played of 600 the share is 0.25, and the bar is 50 of its 200 wide.
    const float share = all == 0 ? 1.f : static_cast<float>(replay->framesPlayed()) / static_cast<float>(all);
    m_played.setSize(sf::Vector2f(BarWidth * share, BarHeight));
    m_state.setString(fromUtf8(stateOf(*replay)));
}

void PlaybackStrip::draw(sf::RenderTarget& target, const RecordingReplay* replay)
{
    show(replay);
    if (!m_shown)
        return;
    // A copy: the target's own view changes below.
    const sf::View worldView = target.getView();
    target.setView(target.getDefaultView());
    target.draw(m_band);
    target.draw(m_whole);
    target.draw(m_played);
    target.draw(m_run);
    target.draw(m_state);
    // Without this, whatever is drawn next would miss the camera and land in window coordinates.
    target.setView(worldView);
}

std::string PlaybackStrip::dateOf(std::uint64_t secondsSince1970)
{
    // The header holds UTC, and the date only names the run: no time zone is guessed.
    const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm utc{};
    // gmtime_r gives null when the year does not fit its field; the date is then left empty. In
    // its result months count from 0 and years from 1900, hence the + 1 and + 1900 below.
    if (!gmtime_r(&seconds, &utc))
        return "";
    const auto twoDigits = [](int number)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", number);
        return std::string(text);
    };
    // TRANSLATORS: a date and time, from the day, month, year, hours and minutes.
    return Language::tr("%1$s/%2$s/%3$s %4$s:%5$s",
                        {twoDigits(utc.tm_mday), twoDigits(utc.tm_mon + 1),
                         std::to_string(utc.tm_year + 1900), twoDigits(utc.tm_hour),
                         twoDigits(utc.tm_min)});
}

std::vector<const sf::Text*> PlaybackStrip::texts() const
{
    // The texts keep the last replay's words while hidden, so they must not be handed out.
    if (!m_shown)
        return {};
    return {&m_run, &m_state};
}
