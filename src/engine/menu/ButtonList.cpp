#include "ButtonList.h"

#include "AssetPath.h"
#include "HeroClasses.h"
#include "TextureManager.h"

namespace
{
// A button's origin is the integer half of its picture, so its position is its centre.
void centreOrigin(sf::Sprite& sprite, const sf::Texture& texture)
{
    sf::Vector2u size = texture.getSize();
    sprite.setOrigin(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
}
} // namespace

ButtonList::ButtonList() : m_index(0) {}

ButtonList::~ButtonList()
{
    int count = m_buttons.getSize();
    for (int i = 0; i < count; ++i)
        delete m_buttons[i];
}

void ButtonList::setOutline(sf::Texture& texture)
{
    m_outline.setTexture(texture, false);
    centreOrigin(m_outline, texture);
}

void ButtonList::addButton(sf::RenderTarget& window, sf::Texture& texture)
{
    sf::Sprite* button = new sf::Sprite;
    button->setTexture(texture, false);
    centreOrigin(*button, texture);
    m_buttons.insertItem(button);
    centerHorizontal(window);
}

void ButtonList::setTextureIndex(int index, sf::Texture& texture)
{
    if (m_buttons.isEmpty())
        return;
    sf::Sprite* button = m_buttons[index];
    button->setTexture(texture, false);
    centreOrigin(*button, texture);
}

void ButtonList::draw(sf::RenderTarget& window)
{
    int count = m_buttons.getSize();
    for (int i = 0; i < count; ++i)
        window.draw(*m_buttons[i], sf::RenderStates::Default);
    window.draw(m_outline, sf::RenderStates::Default);
}

void ButtonList::toNext()
{
    if (m_buttons.isEmpty())
        return;
    ++m_index;
    if (m_index >= m_buttons.getSize())
        m_index = 0;
    moveOutlineToSelection();
}

void ButtonList::toPrevious()
{
    if (m_buttons.isEmpty())
        return;
    --m_index;
    if (m_index < 0)
        m_index = m_buttons.getSize() - 1;
    moveOutlineToSelection();
}

int ButtonList::getIndex()
{
    return m_index;
}

void ButtonList::centerHorizontal(sf::RenderTarget& window)
{
    if (m_buttons.isEmpty())
        return;

    // Every button is spaced as if it were as wide as the first one. The gaps before,
    // between and after the buttons are equal; the remainder of the division falls to the
    // right-hand margin. A row wider than the window gets no gaps at all.
    unsigned int count = static_cast<unsigned int>(m_buttons.getSize());
    unsigned int width = m_buttons[0]->getTexture()->getSize().x;
    sf::Vector2u windowSize = window.getSize();
    float y = static_cast<float>(windowSize.y / 2);
    unsigned int row = count * width;
    unsigned int gap = row < windowSize.x ? (windowSize.x - row) / (count + 1) : 0;

    float x = static_cast<float>(gap + width / 2);
    m_buttons[0]->setPosition(x, y);
    m_outline.setPosition(x, y);
    for (int i = 1; i < static_cast<int>(count); ++i)
    {
        x = (x + static_cast<float>(gap)) + static_cast<float>(width);
        m_buttons[i]->setPosition(x, y);
    }
}

int ButtonList::getButtonCount()
{
    return m_buttons.getSize();
}

sf::Vector2f ButtonList::getButtonPosition(int index)
{
    if (m_buttons.isEmpty())
        return sf::Vector2f();
    // Indexing moves the list's cursor, which decides where the next button is linked in:
    // like draw, leave it on the last button so that later buttons still append.
    sf::Vector2f position = m_buttons[index]->getPosition();
    m_buttons[m_buttons.getSize() - 1];
    return position;
}

sf::Vector2f ButtonList::getOutlinePosition() const
{
    return m_outline.getPosition();
}

void ButtonList::moveOutlineToSelection()
{
    m_outline.setPosition(m_buttons[m_index]->getPosition());
}

void ButtonList::addClassButtons(sf::RenderTarget& window)
{
    int outlineId =
        TextureManager::addTexture(AssetPath::of("sprites/buttons/spr_outline_button.png"));
    int buttonIds[HeroClassCount];
    for (int i = 0; i < HeroClassCount; ++i)
        buttonIds[i] = TextureManager::addTexture(AssetPath::of(
            std::string("sprites/buttons/spr_") + HeroClasses[i].word + "_border.png"));
    setOutline(TextureManager::getTexture(outlineId));
    for (int id : buttonIds)
        addButton(window, TextureManager::getTexture(id));
}
