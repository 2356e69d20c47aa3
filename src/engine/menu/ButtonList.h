#ifndef CAVERNWRIGHT_BUTTONLIST_H
#define CAVERNWRIGHT_BUTTONLIST_H

#include "LinkedList.h"

#include <SFML/Graphics.hpp>

// The main menu's row of picture buttons, laid out side by side across the window at half
// its height, with a selection outline over the selected one. The list creates and owns
// the button sprites; the textures belong to the texture registry and must outlive the list.
class ButtonList
{
public:
    ButtonList();

    // Releases the button sprites.
    ~ButtonList();

    ButtonList(const ButtonList&) = delete;
    ButtonList& operator=(const ButtonList&) = delete;

    // Gives the selection outline its picture.
    void setOutline(sf::Texture& texture);

    // Fills the row with the class menu: the outline, and a button for each class in the order
    // of the class table, so that button i stands for HERO_CLASS i.
    void addClassButtons(sf::RenderTarget& window);

    // Appends a button showing texture to the row and lays the row out again.
    void addButton(sf::RenderTarget& window, sf::Texture& texture);

    // Changes the picture of the button at index.
    void setTextureIndex(int index, sf::Texture& texture);

    // Draws the buttons, then the outline over the selected one.
    void draw(sf::RenderTarget& window);

    // Selects the next button, wrapping from the last to the first.
    void toNext();

    // Selects the previous button, wrapping from the first to the last.
    void toPrevious();

    // The index of the selected button.
    int getIndex();

    // Lays the row out across the window with equal gaps and puts the outline on the first
    // button; the selected index is kept.
    void centerHorizontal(sf::RenderTarget& window);

    // The number of buttons.
    int getButtonCount();

    // The position of the button at index (its centre); (0, 0) without buttons.
    sf::Vector2f getButtonPosition(int index);

    // The position of the selection outline: its centre.
    sf::Vector2f getOutlinePosition() const;

private:
    // Puts the outline on the selected button.
    void moveOutlineToSelection();

    LinkedList<sf::Sprite*> m_buttons;
    sf::Sprite m_outline;
    int m_index;
};

#endif
