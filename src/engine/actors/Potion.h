#ifndef CAVERNWRIGHT_POTION_H
#define CAVERNWRIGHT_POTION_H

#include "GameActions.h"
#include "Object.h"
#include "SoundKinds.h"

class Hero;

// The kinds of potion, numbered as the rows of PotionKinds.
enum POTION_TYPE : int
{
    HEALTH = 0,
    DAMAGE = 1,
    DEFENSE = 2,
    SPEED = 3
};

// What a kind of potion is: its flask, the key that drinks it, its place on the HUD and what
// a drink does to the hero.
struct PotionKindRow
{
    // The kind word: names its full flask, sprites/ui/spr_<word>_potion.png.
    const char* word;
    // What the player does to drink it (its keys are KeyBindings').
    GAME_ACTION drink;
    // The centre of its flask, in pixels from the left edge of the HUD.
    float hudX;
    // What a drink does to the hero.
    void (*effect)(Hero& hero);
    // What a drink sounds like.
    SOUND drinkSound;
};

// How to add a row to this table: docs/ARCHITECTURE.md, "Tables".
// How many kinds of potion there are; the hero carries one of each.
constexpr int PotionKindCount = 4;

// The kinds, indexed by POTION_TYPE.
extern const PotionKindRow PotionKinds[PotionKindCount];

// One potion of the HUD: one drink of its kind, refilled on every new floor.
class Potion final : public Object
{
public:
    // A full potion of type.
    explicit Potion(POTION_TYPE type);

    // Drinks the potion if it is full, giving the hero the effect of its kind.
    void use(Hero& hero);

    // Fills the potion again.
    void refill();

    // Shows the full or the empty flask.
    void update(float dt) override;

    using Object::draw;

    // Draws the flask.
    void draw(sf::RenderTarget& window);

    // Places the flask's centre at (x, y).
    void setPosition(double x, double y);

    // Whether the potion has been drunk since it was last filled.
    bool isUsed() const;

    // The kind of the potion.
    POTION_TYPE getType() const;

    // The texture id of the flask shown.
    int getShownTextureId() const;

private:
    POTION_TYPE m_type;
    bool m_used;
    int m_textureIds[2];
    int m_textureIndex;
};

#endif
