/*
 * Paints what surrounds the figures: projectiles, potions and bars, the title, the controls
 * pictures, class buttons and icons. Colours come mostly from value lists of palette keys, read
 * through key and colour, and all words are set by lettering from glyph grids. A recurring pattern
 * is to build a piece on its own canvas, widen it with bordered, outline it and then paste it,
 * because outline needs transparent room around the piece. paintInterface runs the painters, each
 * of which writes its own files and needs none of the others' output.
 */
#include "InterfacePainter.h"

#include "Canvas.h"
#include "CharacterPainter.h"

#include <SFML/System/Utf.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The size of a plain capital in grid pixels. Letters advance by one column more than the width,
// which makes the gap between them.
const int GlyphWidth = 5;
const int GlyphHeight = 7;

// Picks one word of a value list and checks that it is a palette key, so errors name the value and
// the entry.
char key(const ArtBook& book, const std::string& name, std::size_t index)
{
    const std::vector<std::string>& words = book.value(name);
    if (index >= words.size() || words[index].size() != 1 || !book.isColour(words[index][0]))
        throw ArtError("value " + name + ": entry " + std::to_string(index) +
                       " must be a palette key");
    return words[index][0];
}

sf::Color colour(const ArtBook& book, const std::string& name, std::size_t index)
{
    return book.colour(key(book, name, index));
}

// The code points of a UTF-8 word.
std::vector<std::uint32_t> decode(const std::string& text)
{
    // A truncated sequence decodes to the replacement, which is no code point.
    const sf::Uint32 broken = 0xFFFFFFFF;
    std::vector<std::uint32_t> result;
    for (auto it = text.begin(); it != text.end();)
    {
        sf::Uint32 point = broken;
        // decode returns the position after the whole sequence, which is why the loop has no step
        // of its own.
        it = sf::Utf8::decode(it, text.end(), point, broken);
        if (point == broken)
            throw ArtError("broken UTF-8 in '" + text + "'");
        result.push_back(point);
    }
    return result;
}

const Grid& glyph(const ArtBook& book, std::uint32_t point)
{
    // Capitals, digits and '-' have grids named by the character itself, such as glyph_A. All
    // others go by code point: U+00C7 is glyph_u00C7, and a small 'a' would be glyph_u0061.
    if ((point >= 'A' && point <= 'Z') || (point >= '0' && point <= '9') || point == '-')
        return book.grid(std::string("glyph_") + static_cast<char>(point));
    // Just large enough: seven characters of prefix, up to eight hex digits and the closing zero.
    char name[16];
    std::snprintf(name, sizeof name, "glyph_u%04X", static_cast<unsigned>(point));
    return book.grid(name);
}

int textWidth(const std::vector<std::uint32_t>& text, int scale)
{
    // The gap after the last letter is taken off again: three letters at scale 2 give 3 * 6 * 2 -
    // 2 = 34, which is three times 10 plus two gaps of 2.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (GlyphWidth + 1) * scale - scale;
}

// Letters in fill with the top rows in light and the lowest rows in shade (a simple bevel), no
// outline. Capitals are 7 rows high; an accented capital has up to 2 more rows above them,
// for which the picture keeps room.
Canvas lettering(const ArtBook& book, const std::string& word, int scale, char fill, char light,
                 char shade)
{
    const int accent = 2;
    std::vector<std::uint32_t> text = decode(word);
    Canvas canvas(textWidth(text, scale), (GlyphHeight + accent) * scale);
    int x = 0;
    for (std::uint32_t point : text)
    {
        // A space draws nothing but still advances, so it needs no glyph.
        if (point != ' ')
        {
            const Grid& g = glyph(book, point);
            // The rows an accented glyph has above the plain height.
            const int extra = g.height() - GlyphHeight;
            if (g.width() != GlyphWidth || extra < 0 || extra > accent)
                throw ArtError(g.where + ": a glyph is 5 wide and 7 to 9 high");
            for (int gy = 0; gy < g.height(); ++gy)
            {
                // Counting from the capital's top keeps all letters on one base line. A 9 row
                // glyph starts at row -2, which lands on canvas row 0, while a plain one starts 2
                // * scale lower.
                const int row = gy - extra; // 0 is the top of the capital
                // Accent rows are negative and so share the light tone with rows 0 and 1. Rows 2
                // to 4 take fill, and 5 and 6 take shade.
                char k = row < 2 ? light : row >= GlyphHeight - 2 ? shade : fill;
                for (int gx = 0; gx < g.width(); ++gx)
                    if (g.at(gx, gy) != '.')
                        canvas.fillRect(x + gx * scale, (accent + row) * scale, scale, scale,
                                        book.colour(k));
            }
        }
        x += (GlyphWidth + 1) * scale;
    }
    return canvas;
}

// Adds clear space on all four sides. Without it, outline could not draw a rim around pixels at
// the edge.
Canvas bordered(const Canvas& inside, int border)
{
    Canvas result(inside.width() + 2 * border, inside.height() + 2 * border);
    result.paste(inside, border, border);
    return result;
}

void paintProjectiles(const ArtBook& book, const fs::path& out)
{
    for (const char* name : {"blade", "magic_ball", "arrow", "shuriken", "hammer", "spear"})
    {
        const Grid& grid = book.grid(std::string("projectile_") + name);
        if (grid.height() % 2 == 0)
            throw ArtError(grid.where + ": a projectile has an odd height, so that its point "
                                        "is the middle row");
        // The spare rows above and below and the spare column at the right take the rim. One row
        // on each side keeps the point in the middle: a 7 row grid gives 9 rows, with its row 3 on
        // row 4.
        Canvas picture(grid.width() + 1, grid.height() + 2);
        picture.draw(book, grid, 0, 1);
        picture.outline(book.colour('n'));
        picture.save(out / "sprites/projectiles" / ("spr_" + std::string(name) + ".png"));
    }
}

void paintHud(const ArtBook& book, const fs::path& out)
{
    const fs::path ui = out / "sprites/ui";
    const Grid& flask = book.grid("flask");
    const struct
    {
        const char* value;
        const char* file;
    } potions[] = {{"potion_health", "spr_health_potion.png"},
                   {"potion_damage", "spr_damage_potion.png"},
                   {"potion_defense", "spr_defense_potion.png"},
                   {"potion_speed", "spr_speed_potion.png"}};
    for (const auto& potion : potions)
    {
        // The flask grid is shared: its place holders 1, 2 and 3 stand for the liquid, and each
        // potion supplies its own three tones.
        ColourMap liquid = {{'1', key(book, potion.value, 0)},
                            {'2', key(book, potion.value, 1)},
                            {'3', key(book, potion.value, 2)}};
        Canvas picture(flask.width() * 2, flask.height() * 2);
        picture.draw(book, flask, 0, 0, false, liquid, 2);
        picture.save(ui / potion.file);
    }
    Canvas empty(flask.width() * 2, flask.height() * 2);
    // Sending the place holders to '.' leaves out the liquid and keeps the rest of the flask.
    empty.draw(book, flask, 0, 0, false, {{'1', '.'}, {'2', '.'}, {'3', '.'}}, 2);
    empty.save(ui / "spr_empty_potion.png");

    // Room for a 10 by 10 grid at scale 2; anything beyond that is cut off.
    Canvas skull(20, 20);
    skull.draw(book, book.grid("kill_icon"), 0, 0, false, {}, 2);
    skull.save(ui / "spr_enemies_killed.png");

    // The frame: a dark rim, a light border and the empty trough inside.
    const int w = 240, h = 16;
    Canvas frame(w, h, colour(book, "bar_frame", 0));
    frame.fillRect(1, 1, w - 2, h - 2, colour(book, "bar_frame", 1));
    frame.fillRect(2, 2, w - 4, h - 4, colour(book, "bar_frame", 2));
    frame.save(ui / "outline_bar.png");

    // Same size as the frame picture, with the outer two pixels left clear, so the fill matches
    // the trough when both are drawn at the same position.
    Canvas bar(w, h);
    const int notch = book.number("bar_notch");
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x)
        {
            // For a height of 16, rows 2 to 4 take tone 0, rows 5 to 10 tone 1 and rows 11 to 13
            // tone 2.
            std::size_t tone = y < 5 ? 0 : y >= h - 5 ? 2 : 1;
            // Marks every notch-th column, except in the top and bottom row of the fill. Zero
            // turns the marks off, and testing it first keeps the modulo from dividing by zero.
            if (notch > 0 && x % notch == 0 && y > 2 && y < h - 3)
                tone = 2;
            bar.set(x, y, colour(book, "bar_fill", tone));
        }
    bar.save(ui / "health_bar.png");
}

void paintTitle(const ArtBook& book, const fs::path& ui)
{
    const int width = 460, height = 150;
    Canvas title(width, height);
    const std::string word = book.value("title_text").at(0);
    // The border of 3 leaves room for the two outline passes on the shadow copy.
    Canvas letters =
        bordered(lettering(book, word, 5, key(book, "title_colours", 1),
                           key(book, "title_colours", 0), key(book, "title_colours", 2)),
                 3);
    // Copied before the letters get their own rim. Each outline call grows the shape by one pixel,
    // so the shadow ends up one pixel wider all round than the outlined letters.
    Canvas shadow = letters;
    shadow.outline(book.colour('n'));
    shadow.outline(book.colour('n'));
    letters.outline(book.colour('n'));
    // A drop shadow two pixels down, then the outlined letters.
    Canvas dark(letters.width(), letters.height());
    // Flattens the shape to a single colour, keeping only its silhouette.
    for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x)
            if (shadow.get(x, y).a)
                dark.set(x, y, book.colour('k'));
    const int lx = (width - letters.width()) / 2;
    const int ly = 40;
    // Goes in first and 4 rows lower, so the letters cover all but the part that sticks out.
    title.paste(dark, lx, ly + 4);
    title.paste(letters, lx, ly);

    const Grid& torch = book.grid("torch");
    Canvas flame(torch.width() * 3, torch.height() * 3);
    flame.draw(book, torch, 0, 0, false, {}, 3);
    flame = bordered(flame, 1);
    flame.outline(book.colour('n'));
    title.paste(flame, 8, (height - flame.height()) / 2);
    // The mirrored copy keeps the same 8 pixel distance from the right edge.
    title.paste(flame.mirrored(), width - 8 - flame.width(), (height - flame.height()) / 2);

    // A rule with a diamond under the word.
    const int ruleY = ly + letters.height() + 14;
    const int ruleX = lx + 20, ruleW = letters.width() - 40;
    title.fillRect(ruleX, ruleY - 1, ruleW, 4, book.colour('n'));
    title.fillRect(ruleX + 1, ruleY, ruleW - 2, 2, colour(book, "title_colours", 2));
    const int mid = width / 2;
    // Builds the dark diamond from both tips towards the rule: d = 0 is 2 pixels wide at ruleY - 6
    // and ruleY + 7, and d = 5 is 12 wide at ruleY - 1 and ruleY + 2.
    for (int d = 0; d < 6; ++d)
    {
        title.fillRect(mid - d - 1, ruleY - 6 + d, 2 * d + 2, 1, book.colour('n'));
        title.fillRect(mid - d - 1, ruleY + 7 - d, 2 * d + 2, 1, book.colour('n'));
    }
    // The coloured inside follows the same scheme. d = 0 has no width and paints nothing, while d
    // = 4 is 8 wide and covers the rule's own two rows.
    for (int d = 0; d < 5; ++d)
    {
        title.fillRect(mid - d, ruleY - 4 + d, 2 * d, 1, colour(book, "title_colours", 0));
        title.fillRect(mid - d, ruleY + 5 - d, 2 * d, 1, colour(book, "title_colours", 1));
    }
    title.save(ui / "spr_title.png");
}

// One key cap with its label centred on it.
Canvas keyCap(const ArtBook& book, const std::string& label)
{
    // One key for all three tones gives flat letters without a bevel.
    Canvas text = lettering(book, label, 2, key(book, "key_colours", 3),
                            key(book, "key_colours", 3), key(book, "key_colours", 3));
    // A single letter is 10 wide and would give 20, so the minimum of 22 applies; five letters are
    // 58 wide and give 68.
    const int w = std::max(22, text.width() + 10), h = 24;
    // The two accent rows that lettering reserves, at scale 2. Taking them off puts the top of the
    // capitals on row 3 of the cap.
    const int accentRoom = 4;
    Canvas cap(w, h, colour(book, "key_colours", 3));
    // Each fill leaves part of the one before in view. The shorter second and third fills keep
    // rows 20 to 22 in tone 2, as a lower edge to the key.
    cap.fillRect(1, 1, w - 2, h - 2, colour(book, "key_colours", 2));
    cap.fillRect(1, 1, w - 2, h - 5, colour(book, "key_colours", 1));
    cap.fillRect(2, 2, w - 4, h - 7, colour(book, "key_colours", 0));
    cap.paste(text, (w - text.width()) / 2, 3 - accentRoom);
    // Clearing the corners rounds the cap, and the outline added later follows that shape.
    cap.set(0, 0, sf::Color::Transparent);
    cap.set(w - 1, 0, sf::Color::Transparent);
    cap.set(0, h - 1, sf::Color::Transparent);
    cap.set(w - 1, h - 1, sf::Color::Transparent);
    return cap;
}

// A controls picture in one language: the rows <picture>_walk, _attack, _drink, _choose and
// _start, each named with suffix ("" for Portuguese, "_en" for English), saved as
// spr_<picture><suffix>.png: the keys' ("controls") or the pad's ("pad_controls").
void paintControls(const ArtBook& book, const fs::path& ui, const std::string& picture,
                   const std::string& suffix)
{
    const int width = 440, height = 170, rowHeight = 32, gap = 4;
    Canvas controls(width, height);
    const std::string rows[] = {picture + "_walk", picture + "_attack", picture + "_drink",
                                picture + "_choose", picture + "_start"};
    const int split = 134; // key caps end here, the words start after a gap
    for (int r = 0; r < 5; ++r)
    {
        const std::string row = rows[r] + suffix;
        const std::vector<std::string>& words = book.value(row);
        std::vector<Canvas> caps;
        std::string phrase;
        bool inPhrase = false;
        // Words before "=" each become a key cap, and those after it are joined by single blanks
        // into the phrase.
        for (const auto& word : words)
        {
            if (word == "=")
                inPhrase = true;
            else if (inPhrase)
                phrase += (phrase.empty() ? "" : " ") + word;
            else
                caps.push_back(keyCap(book, word));
        }
        if (!inPhrase || caps.empty())
            throw ArtError("value " + row + ": expected '<keys> = <words>'");
        // Starts at -gap because the loop adds one gap too many: two caps of 22 give -4 + 26 + 26
        // = 48.
        int capsWidth = -gap;
        for (const auto& cap : caps)
            capsWidth += cap.width() + gap;
        // The caps are aligned to the right, so that the phrases of all rows begin in the same
        // column.
        int x = split - capsWidth;
        const int y = r * rowHeight + 6;
        for (const auto& cap : caps)
        {
            Canvas outlined = bordered(cap, 1);
            outlined.outline(book.colour('k'));
            // One pixel back in both directions makes up for the border, so the cap itself sits at
            // (x, y).
            controls.paste(outlined, x - 1, y - 1);
            x += cap.width() + gap;
        }
        Canvas text =
            bordered(lettering(book, phrase, 2, key(book, "controls_colours", 0),
                               key(book, "controls_colours", 0), key(book, "controls_colours", 1)),
                     1);
        text.outline(book.colour('n'));
        // Pixels past the edge would vanish silently, so a long translation is refused here. The
        // phrase may take 440 - 148 = 292 pixels, border included.
        if (split + 14 + text.width() > width)
            throw ArtError("value " + row + ": the words are wider than the picture");
        controls.paste(text, split + 14, y);
    }
    controls.save(ui / ("spr_" + picture + suffix + ".png"));
}

// The game's icon in every size the desktop asks for, as icons/<N>x<N>.png: the 16 by 16 pixel
// picture scaled by whole factors only, so no size is blurred by resampling.
void paintIcons(const ArtBook& book, const fs::path& out)
{
    const int base = 16;
    const Grid& backdrop = book.grid("icon_backdrop");
    if (backdrop.width() != base || backdrop.height() != base)
        throw ArtError(backdrop.where + ": the icon is 16 by 16 pixels");
    const std::vector<int> torchAt = book.numbers("icon_torch_at");
    if (torchAt.size() != 2)
        throw ArtError("value icon_torch_at: expected the column and the row of the torch");
    // The black rim keeps the wooden handle apart from the glow and the stone behind it.
    Canvas torch(base, base);
    // The torch needs its own canvas: on the opaque parts of the backdrop outline would find no
    // transparent pixels to paint.
    torch.draw(book, book.grid("torch"), torchAt[0], torchAt[1]);
    torch.outline(book.colour('k'));
    Canvas icon(base, base);
    icon.draw(book, backdrop, 0, 0);
    icon.paste(torch, 0, 0);
    // All sizes must be multiples of 16, as size / base drops any remainder: 48 gives factor 3.
    for (int size : {16, 32, 48, 64, 128, 256})
    {
        const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        icon.scaled(size / base).save(out / "icons" / name);
    }
}

void paintButtons(const ArtBook& book, const fs::path& out)
{
    const fs::path folder = out / "sprites/buttons";
    for (const char* name : {"warrior", "mage", "archer", "thief", "paladin", "valkyrie"})
    {
        const int size = 64;
        // Nested fills form the frame. The third is shifted by one, so tone 2 shows two pixels
        // wide at the left and top but one at the right and bottom, which gives a raised look.
        Canvas button(size, size, colour(book, "button_frame", 0));
        button.fillRect(1, 1, size - 2, size - 2, colour(book, "button_frame", 2));
        button.fillRect(3, 3, size - 5, size - 5, colour(book, "button_frame", 1));
        const sf::Color back = colour(book, std::string(name) + "_button", 0);
        button.fillRect(4, 4, size - 8, size - 8, back);
        // A lighter glow behind the hero's head.
        Canvas portrait = heroPortrait(book, name).scaled(2);
        for (int y = 4; y < size - 4; ++y)
            for (int x = 4; x < size - 4; ++x)
            {
                // get answers transparent outside the portrait, so the shifted position needs no
                // check. Only opaque pixels are taken, which leaves out the ground shadow, and the
                // loop bounds keep the hero inside the frame.
                sf::Color c = portrait.get(x - 6, y - 1);
                if (c.a == 255)
                    button.set(x, y, c);
            }
        button.save(folder / ("spr_" + std::string(name) + "_border.png"));
    }

    const int size = 76;
    Canvas outline(size, size);
    for (int ring = 0; ring < 5; ++ring)
    {
        // Rings 0 and 4 take tone 0, ring 1 tone 1, and rings 2 and 3 tone 2. Everything inside
        // ring 4 stays transparent.
        std::size_t tone = ring == 0 || ring == 4 ? 0 : ring == 1 ? 1 : 2;
        const sf::Color c = colour(book, "outline_colours", tone);
        outline.fillRect(ring, ring, size - 2 * ring, 1, c);
        outline.fillRect(ring, size - 1 - ring, size - 2 * ring, 1, c);
        outline.fillRect(ring, ring, 1, size - 2 * ring, c);
        outline.fillRect(size - 1 - ring, ring, 1, size - 2 * ring, c);
    }
    // Corner studs.
    for (int cy : {0, size - 9})
        for (int cx : {0, size - 9})
        {
            // Painted after the rings, since each stud covers the corner where they meet.
            outline.fillRect(cx, cy, 9, 9, colour(book, "outline_colours", 0));
            outline.fillRect(cx + 1, cy + 1, 7, 7, colour(book, "outline_colours", 2));
            outline.fillRect(cx + 2, cy + 2, 4, 4, colour(book, "outline_colours", 1));
        }
    outline.save(folder / "spr_outline_button.png");
}
} // namespace

void paintInterface(const ArtBook& book, const fs::path& out)
{
    paintProjectiles(book, out);
    paintHud(book, out);
    paintTitle(book, out / "sprites/ui");
    for (const char* picture : {"controls", "pad_controls"})
    {
        // The picture without a suffix is painted in any case. Codes listed in controls_languages
        // add one each: "en" reads controls_walk_en and its fellows and saves spr_controls_en.png.
        paintControls(book, out / "sprites/ui", picture, "");
        for (const std::string& code : book.value("controls_languages"))
            paintControls(book, out / "sprites/ui", picture, "_" + code);
    }
    paintButtons(book, out);
    paintIcons(book, out);
}
