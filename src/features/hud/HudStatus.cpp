#include "HudStatus.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"
#include "Potion.h"

#include <cmath>

#include <string>

namespace
{
// Big enough that the digits stand at least 12 pixels tall in the game's font.
constexpr unsigned int StatusSize = 22;
constexpr unsigned int FlaskKeySize = 16;

// The status texts end this far from the view's right edge; the first line's top is this far
// down, the second this far below the first.
constexpr float RightMargin = 10.f;
constexpr float FirstLineTop = 6.f;
constexpr float LineSpacing = 22.f;

// Puts a text's origin on its right end and glyph top, so that it grows to the left.
void alignRight(sf::Text& text)
{
    sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width, bounds.top);
}
} // namespace

HudStatus::HudStatus(const sf::Font& font)
{
    GameText::styleOutlined(m_floorText, font, StatusSize);
    GameText::styleOutlined(m_enemiesLeftText, font, StatusSize);
    for (const PotionKindRow& kind : PotionKinds)
    {
        sf::Text label;
        GameText::style(label, font, FlaskKeySize);
        label.setFillColor(sf::Color(200, 200, 200));
        GameText::setCentred(label, Input::bindings().firstLabel(kind.drink));
        m_flaskKeys.push_back(label);
    }
}

void HudStatus::update(const sf::View& view, float stripTop, float stripHeight, int floor,
                       int enemiesLeft)
{
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    float right = corner.x + view.getSize().x - RightMargin;

    GameText::setWords(m_floorText, Language::tr("Andar %s", {std::to_string(floor)}));
    alignRight(m_floorText);
    m_floorText.setPosition(right, corner.y + FirstLineTop);

    // TRANSLATORS: the enemies still on the floor, under the floor's number at the top right of
    // the HUD; it grows leftwards, towards the kill count: keep it short.
    const std::string left = Language::tr("Restam %s", {std::to_string(enemiesLeft)});
    GameText::setWords(m_enemiesLeftText, left);
    alignRight(m_enemiesLeftText);
    m_enemiesLeftText.setPosition(right, corner.y + FirstLineTop + LineSpacing);

    // Each label sits in the middle of the strip, under its flask, and names the key the player
    // drinks it with now.
    for (std::size_t i = 0; i < m_flaskKeys.size(); ++i)
    {
        GameText::setCentred(m_flaskKeys[i], Input::bindings().firstLabel(PotionKinds[i].drink));
        m_flaskKeys[i].setPosition(corner.x + PotionKinds[i].hudX,
                                   stripTop + std::floor(stripHeight / 2.f));
    }
}

void HudStatus::draw(sf::RenderTarget& target) const
{
    target.draw(m_floorText);
    target.draw(m_enemiesLeftText);
    for (const sf::Text& key : m_flaskKeys)
        target.draw(key);
}
