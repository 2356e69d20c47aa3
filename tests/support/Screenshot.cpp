/*
 * Measures a picture by visiting the pixels of a region: counting those that differ from another
 * picture or from a computed one, averaging brightness, or counting separate things across a band.
 * Each measure checks its region before it reads a pixel, because sf::Image::getPixel does no
 * bounds check of its own. The text parsers turn WxH+X+Y and rrggbb into the regions and colours
 * that the measures take. Bad text, sizes and regions end in a std::runtime_error, so a returned
 * number always comes from a completed measurement.
 */
#include "Screenshot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace
{
// Reads a whole number of one to five digits at text[at], moving at past it; -1 if there is
// none.
int readNumber(const std::string& text, std::size_t& at)
{
    std::size_t start = at;
    int value = 0;
    // Five digits keep the value at 99999 or below, so it cannot overflow. A sixth digit stays
    // unread, and the caller then fails on it where it expects a separator or the end. The cast is
    // needed because std::isdigit is undefined for negative chars.
    while (at < text.size() && at - start < 5 && std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    return at == start ? -1 : value;
}

// Whether text[at] is the separator, moving at past it.
bool readSeparator(const std::string& text, std::size_t& at, char separator)
{
    if (at >= text.size() || text[at] != separator)
        return false;
    ++at;
    return true;
}

// Writes the form parseRegion reads: 30 wide and 40 high at left 10, top 20 gives 30x40+10+20.
std::string regionText(const sf::IntRect& region)
{
    return std::to_string(region.width) + "x" + std::to_string(region.height) + "+" +
           std::to_string(region.left) + "+" + std::to_string(region.top);
}

bool isWhite(sf::Color colour)
{
    return colour.r == 255 && colour.g == 255 && colour.b == 255;
}

// Alpha is left out here, unlike in sf::Color's own comparison.
bool sameColour(sf::Color a, sf::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// One channel of a picture's pixel laid over the background, as alpha blending mixes them.
sf::Uint8 blend(sf::Uint8 picture, sf::Uint8 background, sf::Uint8 alpha)
{
    // Adding 127 rounds to the nearest value instead of down: 200 over 100 at alpha 129 sums to
    // 38400, which gives 151 where plain division would give 150.
    return static_cast<sf::Uint8>((picture * alpha + background * (255 - alpha) + 127) / 255);
}

// Brightness of a colour as the eye weighs its channels (Rec. 709), from 0 to 255.
double brightness(sf::Color colour)
{
    return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b;
}

} // namespace

Screenshot::Screenshot(const sf::Image& picture) : m_picture(picture)
{
}

Screenshot Screenshot::load(const std::string& path)
{
    sf::Image picture;
    if (!picture.loadFromFile(path))
        throw std::runtime_error("cannot read the picture " + path);
    return Screenshot(picture);
}

sf::IntRect Screenshot::parseRegion(const std::string& text)
{
    std::size_t at = 0;
    int width = readNumber(text, at);
    // A part that fails turns every later one into -1 without reading on, so the check on top
    // catches them all. In "30x40+10" the second plus is missing, so top is -1.
    bool ok = width >= 0 && readSeparator(text, at, 'x');
    int height = ok ? readNumber(text, at) : -1;
    ok = height >= 0 && readSeparator(text, at, '+');
    int left = ok ? readNumber(text, at) : -1;
    ok = left >= 0 && readSeparator(text, at, '+');
    int top = ok ? readNumber(text, at) : -1;
    if (top < 0 || at != text.size())
        throw std::runtime_error("\"" + text + "\" is no region WxH+X+Y");
    // The text gives the size first, but sf::IntRect takes left and top first.
    sf::IntRect region(left, top, width, height);
    if (region.width == 0 || region.height == 0)
        throw std::runtime_error("the region " + text + " is empty");
    return region;
}

sf::Color Screenshot::parseColour(const std::string& text)
{
    // The length and digits are checked by hand because std::stoul would also take leading spaces,
    // a sign or a 0x prefix, and would stop quietly at the first bad character.
    bool hex = text.size() == 6;
    for (char c : text)
        hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex)
        throw std::runtime_error("\"" + text + "\" is no colour rrggbb");
    // For ff8000 the shifts give red 255, green 128 and blue 0; alpha takes its default of 255.
    unsigned long value = std::stoul(text, nullptr, 16);
    return sf::Color((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

sf::IntRect Screenshot::whole() const
{
    return sf::IntRect(0, 0, static_cast<int>(m_picture.getSize().x),
                       static_cast<int>(m_picture.getSize().y));
}

std::string Screenshot::sizeText() const
{
    return std::to_string(m_picture.getSize().x) + "x" + std::to_string(m_picture.getSize().y);
}

// Compares exactly, alpha included, so one channel off by one counts the pixel. With the sizes
// known to be equal, checking the region against this picture covers the other too.
unsigned Screenshot::differingPixels(const Screenshot& other, const sf::IntRect& region) const
{
    requireSameSize(other);
    requireInside(region);
    unsigned differing = 0;
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            if (m_picture.getPixel(x, y) != other.m_picture.getPixel(x, y))
                ++differing;
    return differing;
}

// Counts only pixels that are pure white in one picture and not in the other. A pixel that goes
// from red to blue does not count, nor does a change of alpha alone.
unsigned Screenshot::differingText(const Screenshot& other, const sf::IntRect& region) const
{
    requireSameSize(other);
    requireInside(region);
    unsigned differing = 0;
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            if (isWhite(m_picture.getPixel(x, y)) != isWhite(other.m_picture.getPixel(x, y)))
                ++differing;
    return differing;
}

unsigned Screenshot::differingFromPicture(const Screenshot& picture, sf::Color background,
                                          const sf::IntRect& region) const
{
    requireInside(region);
    if (picture.sizeText() != std::to_string(region.width) + "x" + std::to_string(region.height))
        throw std::runtime_error("the picture is " + picture.sizeText() + ", the region " +
                                 regionText(region));
    unsigned differing = 0;
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
        {
            // The expected colour has alpha 255, so a pixel shown with any other alpha counts as
            // differing.
            sf::Color drawn = picture.m_picture.getPixel(x, y);
            sf::Color expected(blend(drawn.r, background.r, drawn.a),
                               blend(drawn.g, background.g, drawn.a),
                               blend(drawn.b, background.b, drawn.a));
            if (m_picture.getPixel(region.left + x, region.top + y) != expected)
                ++differing;
        }
    return differing;
}

namespace
{
// Where a pixel's centre falls among n texels of a line of side pixels that shows them all:
// the first of the two texels it mixes, and the weight of the second.
struct TexelMix
{
    int first;
    double second;
};

TexelMix texelsAt(int pixel, int side, int texels)
{
    // Texel centres lie half a texel in, hence both halves. With 5 texels over 10 pixels, pixel 3
    // falls at 1.25: texel 1, with weight 0.25 for texel 2. Pixel 0 falls at -0.25, which needs
    // floor to give texel -1 and weight 0.75; a plain cast would give 0 and a negative weight.
    const double centre = (pixel + 0.5) * texels / side - 0.5;
    const double first = std::floor(centre);
    return TexelMix{static_cast<int>(first), centre - first};
}

// The texel at index of a line of n texels, the edge held beyond its ends, as the card holds it.
int clampedTexel(int index, int texels)
{
    return std::max(0, std::min(index, texels - 1));
}
} // namespace

// Works out what world would look like with each pixel repeated enlargement times both ways and
// then stretched over the region with smooth filtering, and counts the pixels that stray from
// that. The enlarged picture is never built: dividing an enlarged index by n finds its world
// pixel, so at n = 3 the texels 3, 4 and 5 all read pixel 1.
unsigned Screenshot::differingFromFilled(const Screenshot& world, unsigned enlargement,
                                         const sf::IntRect& region) const
{
    requireInside(region);
    if (enlargement == 0)
        throw std::runtime_error("an enlargement of 0");
    const int width = static_cast<int>(world.m_picture.getSize().x);
    const int height = static_cast<int>(world.m_picture.getSize().y);
    const int n = static_cast<int>(enlargement);
    unsigned differing = 0;
    for (int y = 0; y < region.height; ++y)
    {
        const TexelMix down = texelsAt(y, region.height, height * n);
        // The clamp belongs to the enlarged picture's edge, so it comes before the division.
        const int top = clampedTexel(down.first, height * n) / n;
        const int bottom = clampedTexel(down.first + 1, height * n) / n;
        for (int x = 0; x < region.width; ++x)
        {
            const TexelMix across = texelsAt(x, region.width, width * n);
            const int left = clampedTexel(across.first, width * n) / n;
            const int right = clampedTexel(across.first + 1, width * n) / n;
            const sf::Color corners[4] = {
                world.m_picture.getPixel(left, top), world.m_picture.getPixel(right, top),
                world.m_picture.getPixel(left, bottom), world.m_picture.getPixel(right, bottom)};
            // The weights follow the order of corners and add up to 1: 0.25 across and 0.5 down
            // give 0.375, 0.125, 0.375 and 0.125.
            const double weights[4] = {
                (1 - across.second) * (1 - down.second), across.second * (1 - down.second),
                (1 - across.second) * down.second, across.second * down.second};
            const sf::Color shown = m_picture.getPixel(region.left + x, region.top + y);
            const sf::Uint8 sf::Color::*channels[3] = {&sf::Color::r, &sf::Color::g, &sf::Color::b};
            bool differs = false;
            for (const auto channel : channels)
            {
                // The mix stays unrounded and is compared per channel, without alpha. A pixel
                // counts once however many channels stray.
                double mixed = 0;
                for (int corner = 0; corner < 4; ++corner)
                    mixed += weights[corner] * corners[corner].*channel;
                differs = differs || std::fabs(shown.*channel - mixed) > FilterTolerance;
            }
            differing += differs ? 1 : 0;
        }
    }
    return differing;
}

// Gives the mean in thousandths of full white, rounded: black is 0, white 1000, and a grey of 128
// gives 502.
unsigned Screenshot::meanBrightness(const sf::IntRect& region, const sf::IntRect& leftOut) const
{
    requireInside(region);
    // A rectangle with zero width or height contains no pixel, so it leaves nothing out;
    // requireInside would refuse it.
    if (leftOut.width > 0 && leftOut.height > 0)
        requireInside(leftOut);
    double sum = 0;
    unsigned counted = 0;
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            if (!leftOut.contains(x, y))
            {
                sum += brightness(m_picture.getPixel(x, y));
                ++counted;
            }
    // Also keeps the division below from dividing by zero.
    if (counted == 0)
        throw std::runtime_error("leaving out " + regionText(leftOut) + " leaves nothing of " +
                                 regionText(region));
    return static_cast<unsigned>(sum * 1000 / (255.0 * counted) + 0.5);
}

// Counts runs of neighbouring columns that hold any pixel unlike the background. Things need an
// empty column between them to count apart: columns empty, filled, filled, empty, filled make 2. A
// thing touching the band's left edge counts, since previousShows starts false.
unsigned Screenshot::thingsInBand(const sf::IntRect& band, sf::Color background) const
{
    requireInside(band);
    unsigned things = 0;
    bool previousShows = false;
    for (int x = band.left; x < band.left + band.width; ++x)
    {
        bool shows = false;
        for (int y = band.top; y < band.top + band.height && !shows; ++y)
            shows = !sameColour(m_picture.getPixel(x, y), background);
        if (shows && !previousShows)
            ++things;
        previousShows = shows;
    }
    return things;
}

void Screenshot::requireInside(const sf::IntRect& region) const
{
    // Right and bottom edges are exclusive: in a picture 500 wide, a region at left 490 may be 10
    // wide but not 11.
    sf::IntRect all = whole();
    if (region.width <= 0 || region.height <= 0 || region.left < 0 || region.top < 0 ||
        region.left + region.width > all.width || region.top + region.height > all.height)
        throw std::runtime_error("the region " + regionText(region) + " is not inside the " +
                                 sizeText() + " picture");
}

void Screenshot::requireSameSize(const Screenshot& other) const
{
    if (m_picture.getSize() != other.m_picture.getSize())
        throw std::runtime_error("the pictures differ in size: " + sizeText() + " and " +
                                 other.sizeText());
}
