#ifndef CAVERNWRIGHT_SAFESTART_H
#define CAVERNWRIGHT_SAFESTART_H

// The first moments of every floor. Enemies may be placed on the hero's start cell, so for a
// short while after the hero arrives on a floor (the first of a run, or the next after a
// descent) no enemy can hurt it by contact, and it is drawn blinking to show it. The hero's own
// shots and potions work as always.
class SafeStart
{
public:
    // How long the hero is protected on a new floor, in seconds of play.
    static constexpr float Duration = 1.5f;

    // How long each turn of the blinking lasts, shown or hidden, in seconds.
    static constexpr float BlinkTurn = 0.1f;

    // The hero has just arrived on a new floor: the protection starts over.
    void begin();

    // Lets dt seconds of play pass; a paused run does not call it, so the pause costs none
    // of the protection.
    void update(float dt);

    // Whether enemies touching the hero do it no harm now.
    bool protects() const;

    // Whether the hero is drawn in this frame: hidden in every other turn while protected.
    bool showsHero() const;

private:
    // Seconds of play since the floor began; starts past the end, so that nothing is
    // protected before the first run.
    float m_elapsed = Duration;
};

#endif
