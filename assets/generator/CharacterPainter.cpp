/*
 * Composes each animation frame of a hero or enemy from part grids, drawn limbs and a ground
 * shadow, and joins eight frames into a strip. A Rig gives the measurements shared by all figures
 * of one body plan, a Look gives one character's limb colours and grid prefix, and a Pose gives
 * the offsets of one frame. Composer combines the three by painting from back to front, so the
 * order of its drawing calls decides what hides what. paintCharacters checks the animation lists
 * before it writes strips, while heroPortrait uses the same path for a single frame.
 */
#include "CharacterPainter.h"

#include "Canvas.h"

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The number of frames in a strip. checkCycles holds the pose lists to this length, so changing it
// means changing those lists in the art files too.
const int FrameCount = 8;

enum class Facing
{
    Up,
    Down,
    Left,
    Right
};

// Where the parts of one body plan go in its frame (see rigs.txt).
struct Rig
{
    // Pixel positions inside one frame, with y growing downwards. headBottom and foot name the
    // last row of the head and of a foot on the ground.
    int width, height, centre, headBottom, bodyTop, hip, foot;
    // armOut is the free space beside an arm, the same at both edges of the frame in the front
    // view. The shadow values are radii, not widths.
    int legWidth, legGap, armTop, hand, armWidth, armOut, shadowRx, shadowRy;

    // Reads the values whose names start with p, such as hero_frame for "hero". A missing one
    // throws, so a Rig that exists is complete.
    Rig(const ArtBook& book, const std::string& p)
    {
        std::vector<int> frame = book.numbers(p + "_frame");
        std::vector<int> shadow = book.numbers(p + "_shadow");
        if (frame.size() != 2 || shadow.size() != 2)
            throw ArtError(p + "_frame and " + p + "_shadow take two numbers");
        width = frame[0];
        height = frame[1];
        centre = book.number(p + "_centre");
        headBottom = book.number(p + "_head_bottom");
        bodyTop = book.number(p + "_body_top");
        hip = book.number(p + "_hip");
        foot = book.number(p + "_foot");
        legWidth = book.number(p + "_leg_width");
        legGap = book.number(p + "_leg_gap");
        armTop = book.number(p + "_arm_top");
        hand = book.number(p + "_hand");
        armWidth = book.number(p + "_arm_width");
        armOut = book.number(p + "_arm_out");
        shadowRx = shadow[0];
        shadowRy = shadow[1];
    }
};

// One pose of the walk or idle cycle.
struct Pose
{
    int stride = 0; // side view: the near foot's forward offset, the far foot's is -stride
    int liftA = 0;  // how far the left (or far) foot is off the ground
    int liftB = 0;  // the same for the right (or near) foot
    int arm = 0;    // hand swing
    int bob = 0;    // body drop
};

// A character's look: its part grids' prefix and the colours of its limbs.
struct Look
{
    std::string name;
    // Palette keys, not colours; Composer looks the colours up while drawing.
    char legs, legsShade, boots, sleeve, sleeveShade, hand;

    Look(const ArtBook& book, const std::string& n) : name(n)
    {
        // Takes one word of the value <n>_<value> and insists that it is a single palette
        // character. Bad entries are thus reported with name and index before any drawing starts.
        auto key = [&](const std::string& value, std::size_t index)
        {
            const std::vector<std::string>& words = book.value(n + "_" + value);
            if (index >= words.size() || words[index].size() != 1 ||
                !book.isColour(words[index][0]))
                throw ArtError("value " + n + "_" + value + ": entry " + std::to_string(index) +
                               " must be a palette key");
            return words[index][0];
        };
        legs = key("legs", 0);
        legsShade = key("legs", 1);
        boots = key("boots", 0);
        sleeve = key("sleeve", 0);
        sleeveShade = key("sleeve", 1);
        hand = key("hand", 0);
    }
};

// Draws single frames and keeps nothing between them, so one Composer serves all strips of a
// character.
class Composer
{
public:
    Composer(const ArtBook& book, const Rig& rig, const Look& look)
        : m_book(book), m_rig(rig), m_look(look)
    {
    }

    Canvas frame(Facing facing, const Pose& pose) const
    {
        Canvas figure(m_rig.width, m_rig.height);
        if (facing == Facing::Down || facing == Facing::Up)
            composeFront(figure, facing == Facing::Up, pose);
        else
            composeSide(figure, pose);
        // The rim comes before the shadow joins the picture. outline skips pixels that already
        // have some alpha, so a shadow in place would leave gaps in the rim around the feet.
        figure.outline(m_book.colour('n'));
        // The side view is composed facing right, and the left one is its mirror image. Any lack
        // of symmetry in the parts is therefore flipped with it.
        if (facing == Facing::Left)
            figure = figure.mirrored();

        Canvas result(m_rig.width, m_rig.height);
        // The shadow lies underneath: pasting the figure on top covers it wherever the figure is
        // opaque.
        drawShadow(result);
        result.paste(figure, 0, 0);
        return result;
    }

private:
    sf::Color colour(char key) const { return m_book.colour(key); }

    // For parts a character may lack: null means there is nothing to draw. Bodies and heads are
    // fetched straight from the book instead, so that a missing one throws.
    const Grid* part(const std::string& what) const
    {
        std::string name = m_look.name + "_" + what;
        return m_book.hasGrid(name) ? &m_book.grid(name) : nullptr;
    }

    // Reads the pixel of a held grid, as column and row, at which the hand takes hold of it.
    sf::Vector2i grip(const std::string& what) const
    {
        std::vector<int> at = m_book.numbers(m_look.name + "_" + what);
        if (at.size() != 2)
            throw ArtError("value " + m_look.name + "_" + what + " takes two numbers");
        return {at[0], at[1]};
    }

    // Centred on the rig's centre column, top at y.
    void drawCentred(Canvas& canvas, const Grid& grid, int y) const
    {
        // A 9 wide grid at centre 12 starts at column 8 and has its middle on column 12. An 8 wide
        // one also starts at 8, with four columns on each side of the line before column 12.
        canvas.draw(m_book, grid, m_rig.centre - grid.width() / 2, y);
    }

    void drawHeld(Canvas& canvas, const Grid& grid, sf::Vector2i at, sf::Vector2i hand) const
    {
        // Shifts the grid so that its pixel at lands on hand: with the hand at (10, 20) and at =
        // (1, 3), the top-left is (9, 17).
        canvas.draw(m_book, grid, hand.x - at.x, hand.y - at.y);
    }

    void drawShadow(Canvas& canvas) const
    {
        // Distances are taken between pixel centres, hence the halves. The middle row reaches
        // exactly shadowRx pixels to each side: for 6, a distance of 6 / 6.5 is inside and 7 / 6.5
        // is outside.
        const double cx = m_rig.centre - 0.5;
        const double cy = m_rig.foot + 0.5;
        for (int y = m_rig.foot - m_rig.shadowRy; y <= m_rig.foot + m_rig.shadowRy + 1; ++y)
            for (int x = 0; x < m_rig.width; ++x)
            {
                double dx = (x + 0.5 - cx) / (m_rig.shadowRx + 0.5);
                double dy = (y + 0.5 - cy) / (m_rig.shadowRy + 0.75);
                if (dx * dx + dy * dy <= 1.0)
                    canvas.set(x, y, sf::Color(0, 0, 0, 90));
            }
    }

    // A straight leg from the hip to a foot lifted by lift, shifted forwards by footDx.
    void drawLeg(Canvas& canvas, int x, int hipY, int footDx, int lift, bool far) const
    {
        const int footY = m_rig.foot - lift;
        // At least 1, so that the division below holds when a lift brings the foot up to the hip
        // row.
        const int span = std::max(1, footY - hipY);
        for (int y = hipY; y <= footY; ++y)
        {
            // The slant grows evenly from hip to foot. With footDx 3 over 6 rows the shifts are 0,
            // 1, 1, 2, 2, 3, 3. lround takes halves away from zero, so a backward step is the
            // exact mirror of a forward one.
            int dx = static_cast<int>(std::lround(static_cast<double>(footDx) * (y - hipY) / span));
            // The lowest two rows are boot, whatever the lift.
            bool boot = y >= footY - 1;
            for (int i = 0; i < m_rig.legWidth; ++i)
            {
                // A far leg is wholly in the shade colour; a near one has it only in its last
                // column.
                char key = boot ? m_look.boots
                                : (far || i == m_rig.legWidth - 1 ? m_look.legsShade : m_look.legs);
                canvas.set(x + dx + i, y, colour(key));
            }
            // One more pixel to the right makes the toe. A leg that trails behind gets none, nor
            // does the far leg; in the front view both legs qualify, as they are drawn with footDx
            // 0.
            if (boot && y == footY && footDx >= 0 && far == false)
                canvas.set(x + dx + m_rig.legWidth, y, colour(m_look.boots));
        }
    }

    // An arm hanging from the shoulder with the hand at its end; dx swings the hand sideways
    // (side view) and drop lengthens or shortens it (front view).
    void drawArm(Canvas& canvas, int x, int topY, int handY, int dx, bool far,
                 bool handOnly = false) const
    {
        const int span = std::max(1, handY - topY);
        // The hand takes two rows, handY and the one below it.
        for (int y = topY; y <= handY + 1; ++y)
        {
            // The min stops the swing at handY, so that the second hand row stays straight under
            // the first.
            int shift = static_cast<int>(
                std::lround(static_cast<double>(dx) * std::min(y - topY, span) / span));
            bool hand = y >= handY;
            // Used to repaint just the hand over something that was drawn on top of the arm.
            if (handOnly && !hand)
                continue;
            for (int i = 0; i < m_rig.armWidth; ++i)
            {
                char key =
                    hand ? m_look.hand : (far || i == 0 ? m_look.sleeveShade : m_look.sleeve);
                canvas.set(x + shift + i, y, colour(key));
            }
        }
    }

    // Paints the front and back views. Both use the same limbs, but what is held comes before the
    // body when seen from behind and after it when seen from the front.
    void composeFront(Canvas& c, bool fromBehind, const Pose& pose) const
    {
        const Rig& r = m_rig;
        const int bob = pose.bob;
        // With centre 12, gap 2 and leg width 3 the legs fill columns 8 to 10 and 13 to 15,
        // leaving 11 and 12 free.
        const int leftLeg = r.centre - r.legGap / 2 - r.legWidth;
        const int rightLeg = r.centre + r.legGap / 2;
        const int leftArm = r.armOut;
        const int rightArm = r.width - r.armOut - r.armWidth;
        // Only the sign of arm counts here: one hand sinks by a row while the other rises by one.
        // The full amount is used in the side view.
        const int swing = (pose.arm > 0) - (pose.arm < 0);
        const int leftHandY = r.hand + bob + swing;
        const int rightHandY = r.hand + bob - swing;
        const sf::Vector2i leftHand(leftArm + r.armWidth / 2, leftHandY);
        const sf::Vector2i rightHand(rightArm + r.armWidth / 2, rightHandY);
        const std::string view = fromBehind ? "up" : "down";

        // Seen from the front the main hand is on the left of the picture; from behind, on
        // the right.
        const sf::Vector2i mainHand = fromBehind ? rightHand : leftHand;
        const sf::Vector2i offHand = fromBehind ? leftHand : rightHand;
        const Grid* weapon = part("weapon");
        const Grid* offhand = part("offhand");

        if (fromBehind)
        {
            // From behind, the body stands between the viewer and the hands' load, so weapon and
            // offhand are painted first and get covered.
            if (weapon)
                drawHeld(c, *weapon, grip("grip"), mainHand);
            if (offhand)
                drawHeld(c, *offhand, grip("offgrip"), offHand);
        }
        drawLeg(c, leftLeg, r.hip + bob, 0, pose.liftA, false);
        drawLeg(c, rightLeg, r.hip + bob, 0, pose.liftB, false);
        drawArm(c, leftArm, r.armTop + bob, leftHandY, 0, false);
        drawArm(c, rightArm, r.armTop + bob, rightHandY, 0, false);
        // Something worn on the back goes under the body in the front view and over it in the view
        // from behind.
        if (const Grid* back = part("back_down"); back && !fromBehind)
            drawCentred(c, *back, r.bodyTop + bob - 2);
        drawCentred(c, m_book.grid(m_look.name + "_body_" + view), r.bodyTop + bob);
        if (const Grid* back = part("back_up"); back && fromBehind)
            drawCentred(c, *back, r.bodyTop + bob);
        const Grid& head = m_book.grid(m_look.name + "_head_" + view);
        // Heads hang from their lowest row, so tall ones grow upwards: with headBottom 12 a 10 row
        // head starts at row 3.
        drawCentred(c, head, r.headBottom - head.height() + 1 + bob);
        if (!fromBehind)
        {
            if (weapon)
                drawHeld(c, *weapon, grip("grip"), mainHand);
            // The weapon has just covered the hand, so the hand is painted again to close around
            // it. The offhand comes last and stays in front of its hand.
            drawArm(c, leftArm, r.armTop + bob, leftHandY, 0, false, true);
            if (offhand)
                drawHeld(c, *offhand, grip("offgrip"), offHand);
        }
        else
        {
            // The body and back parts were painted after the arms, so the hands are repeated to
            // keep them in view.
            drawArm(c, rightArm, r.armTop + bob, rightHandY, 0, false, true);
            drawArm(c, leftArm, r.armTop + bob, leftHandY, 0, false, true);
        }
    }

    // Paints the view facing right, from the far limbs through body and head to the near arm.
    void composeSide(Canvas& c, const Pose& pose) const
    {
        const Rig& r = m_rig;
        const int bob = pose.bob;
        const int legX = r.centre - r.legWidth / 2 - 1;
        const int armX = r.centre - r.armWidth / 2 - 1;
        const int handY = r.hand + bob;
        // These hand positions must agree with the drawArm calls below: the near arm swings by 2 -
        // arm from armX, the far one by arm from armX + 1. Changing one side alone would detach a
        // weapon from its hand.
        const sf::Vector2i nearHand(armX + r.armWidth / 2 - pose.arm + 2, handY);
        const sf::Vector2i farHand(armX + r.armWidth / 2 + pose.arm + 1, handY);

        if (const Grid* back = part("back_side"))
            drawCentred(c, *back, r.bodyTop + bob - 1);
        drawArm(c, armX + 1, r.armTop + bob, handY, pose.arm, true);
        // The two legs take opposite strides and each has its own lift, so one foot can swing
        // forwards while the other stays on the ground.
        drawLeg(c, legX + 1, r.hip + bob, -pose.stride, pose.liftA, true);
        drawLeg(c, legX, r.hip + bob, pose.stride, pose.liftB, false);
        drawCentred(c, m_book.grid(m_look.name + "_body_side"), r.bodyTop + bob);
        const Grid& head = m_book.grid(m_look.name + "_head_side");
        drawCentred(c, head, r.headBottom - head.height() + 1 + bob);
        // A character without a special side grid reuses the front one with its own offgrip. The
        // side grid has a fixed grip at (1, 3) instead.
        const Grid* offhand = part("offhand_side") ? part("offhand_side") : part("offhand");
        if (offhand)
            drawHeld(c, *offhand, part("offhand_side") ? sf::Vector2i(1, 3) : grip("offgrip"),
                     farHand + sf::Vector2i(3, 0));
        // Both weapon grids use the same grip value, so a side version must be held at the same
        // pixel as the front one.
        const Grid* weapon = part("weapon_side") ? part("weapon_side") : part("weapon");
        if (weapon)
            drawHeld(c, *weapon, grip("grip"), nearHand);
        // Last of all, so that the sleeve and hand lie over the weapon.
        drawArm(c, armX, r.armTop + bob, handY, 2 - pose.arm, false);
    }

    // References only: the book, rig and look must outlive the Composer.
    const ArtBook& m_book;
    const Rig& m_rig;
    const Look& m_look;
};

// at throws std::out_of_range for a list that is too short, so checkCycles should run first to
// give a readable message.
Pose walkPose(const ArtBook& book, int frame)
{
    Pose pose;
    pose.stride = book.numbers("walk_stride").at(frame);
    pose.liftA = book.numbers("walk_lift_a").at(frame);
    pose.liftB = book.numbers("walk_lift_b").at(frame);
    pose.arm = book.numbers("walk_arm").at(frame);
    pose.bob = book.numbers("walk_bob").at(frame);
    return pose;
}

Pose idlePose(const ArtBook& book, int frame)
{
    // All other offsets stay 0, so an idle figure only sinks and rises. Its feet remain on the
    // ground, since drawLeg ends at the foot row whatever the bob.
    Pose pose;
    pose.bob = book.numbers("idle_bob").at(frame);
    return pose;
}

void checkCycles(const ArtBook& book)
{
    for (const char* name :
         {"walk_stride", "walk_lift_a", "walk_lift_b", "walk_arm", "walk_bob", "idle_bob"})
        if (book.numbers(name).size() != FrameCount)
            throw ArtError(std::string("value ") + name + " must have 8 numbers, one per frame");
    // Reading entry 0 depends on the loop above having proved that the list is not empty.
    if (book.numbers("idle_bob")[0] != 0)
        throw ArtError("idle_bob must start with 0: an idle strip is shown on its first frame");
}

void paintStrips(const ArtBook& book, const Rig& rig, const std::string& name,
                 const fs::path& folder)
{
    Look look(book, name);
    Composer composer(book, rig, look);
    // The suffix becomes part of the file name, as in warrior/spr_warrior_walk_up.png; walking
    // selects the pose lists.
    const struct
    {
        const char* suffix;
        Facing facing;
        bool walking;
    } strips[] = {{"walk_up", Facing::Up, true},      {"walk_down", Facing::Down, true},
                  {"walk_left", Facing::Left, true},  {"walk_right", Facing::Right, true},
                  {"idle_up", Facing::Up, false},     {"idle_down", Facing::Down, false},
                  {"idle_left", Facing::Left, false}, {"idle_right", Facing::Right, false}};
    for (const auto& strip : strips)
    {
        // Frames stand side by side without gaps: at a width of 24, frame 3 begins at column 72.
        Canvas picture(rig.width * FrameCount, rig.height);
        for (int f = 0; f < FrameCount; ++f)
        {
            Pose pose = strip.walking ? walkPose(book, f) : idlePose(book, f);
            picture.paste(composer.frame(strip.facing, pose), f * rig.width, 0);
        }
        picture.save(folder / name / ("spr_" + name + "_" + strip.suffix + ".png"));
    }
}
} // namespace

void paintCharacters(const ArtBook& book, const fs::path& out)
{
    // Comes first, so that a bad cycle stops the run before a strip has been written.
    checkCycles(book);
    Rig hero(book, "hero");
    for (const char* name : {"warrior", "mage", "archer", "thief", "paladin", "valkyrie"})
        paintStrips(book, hero, name, out / "sprites/players");
    Rig enemy(book, "enemy");
    for (const char* name : {"skeleton", "goblin"})
        paintStrips(book, enemy, name, out / "sprites/enemies");
}

// Measures with the hero rig, so name must be a character drawn for that body plan. The rig and
// look are locals, which works because the Composer is gone by the end of the return and the
// Canvas owns its pixels.
Canvas heroPortrait(const ArtBook& book, const std::string& name)
{
    Rig hero(book, "hero");
    Look look(book, name);
    return Composer(book, hero, look).frame(Facing::Down, idlePose(book, 0));
}
