#include "PlayerSettings.h"

#include "WindowScale.h"

#include <sstream>

namespace
{
const char VersionWord[] = "cavernwright-settings";

// Reads on or off.
std::optional<bool> switchValue(const std::string& value)
{
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    return std::nullopt;
}

// Reads how the world fills the full screen.
std::optional<ScreenFit> fitValue(const std::string& value)
{
    if (value == "sharp")
        return ScreenFit::Sharp;
    if (value == "fill")
        return ScreenFit::Fill;
    return std::nullopt;
}

// Reads a whole number of at most a few digits, without sign or spaces.
std::optional<unsigned int> smallNumber(const std::string& value)
{
    if (value.empty() || value.size() > 9)
        return std::nullopt;
    unsigned int number = 0;
    for (char c : value)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<unsigned int>(c - '0');
    }
    return number;
}

// Whether the text holds only printable ASCII and line ends: anything else is not ours.
bool plainText(const std::string& text)
{
    for (char c : text)
        if (c != '\n' && (c < ' ' || c > '~'))
            return false;
    return true;
}

PlayerSettings::Reading refused(PlayerSettings::Reading::Verdict verdict, const std::string& why)
{
    PlayerSettings::Reading reading;
    reading.verdict = verdict;
    reading.why = why;
    return reading;
}
} // namespace

std::string PlayerSettings::format() const
{
    std::ostringstream text;
    text << VersionWord << ' ' << Version << '\n';
    text << "scale " << (scale ? std::to_string(*scale) : std::string("auto")) << '\n';
    text << "fullscreen " << (fullscreen ? "on" : "off") << '\n';
    text << "mute " << (muted ? "on" : "off") << '\n';
    text << "music " << musicVolume << '\n';
    text << "effects " << effectsVolume << '\n';
    text << "fit " << (fit == ScreenFit::Fill ? "fill" : "sharp") << '\n';
    return text.str();
}

PlayerSettings::Reading PlayerSettings::parse(const std::string& text, PlayerSettings& into)
{
    using Verdict = Reading::Verdict;
    if (!plainText(text))
        return refused(Verdict::Garbled, "nao e um texto de preferencias");
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line))
        return refused(Verdict::Garbled, "vazio");
    const std::string versionPrefix = std::string(VersionWord) + ' ';
    if (line.compare(0, versionPrefix.size(), versionPrefix) != 0)
        return refused(Verdict::Garbled, "sem a linha da versao");
    std::optional<unsigned int> version = smallNumber(line.substr(versionPrefix.size()));
    if (!version || *version == 0)
        return refused(Verdict::Garbled, "linha da versao sem numero");
    if (*version > Version)
        return refused(Verdict::FutureVersion,
                       "versao " + std::to_string(*version) + ", mais nova que a deste jogo");

    PlayerSettings read;
    Reading reading;
    bool seenScale = false, seenFullscreen = false, seenMute = false, seenMusic = false,
         seenEffects = false, seenFit = false;
    while (std::getline(lines, line))
    {
        if (line.empty())
            continue;
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        bool* seen = key == "scale"        ? &seenScale
                     : key == "fullscreen" ? &seenFullscreen
                     : key == "mute"       ? &seenMute
                     : key == "music"      ? &seenMusic
                     : key == "effects"    ? &seenEffects
                     : key == "fit"        ? &seenFit
                                           : nullptr;
        if (!seen)
        {
            reading.unknownLines.push_back(line);
            continue;
        }
        if (*seen)
            return refused(Verdict::Garbled, key + " repetido");
        *seen = true;
        if (key == "scale")
        {
            std::optional<unsigned int> scale = smallNumber(value);
            if (value == "auto")
                read.scale.reset();
            else if (scale && *scale >= 1 && *scale <= WindowScale::MaxScale)
                read.scale = scale;
            else
                return refused(Verdict::Garbled, "escala '" + value + "'");
        }
        else if (key == "music" || key == "effects")
        {
            std::optional<unsigned int> volume = smallNumber(value);
            if (!volume || *volume > 100)
                return refused(Verdict::Garbled, key + " '" + value + "'");
            (key == "music" ? read.musicVolume : read.effectsVolume) = *volume;
        }
        else if (key == "fit")
        {
            std::optional<ScreenFit> fit = fitValue(value);
            if (!fit)
                return refused(Verdict::Garbled, "fit '" + value + "'");
            read.fit = *fit;
        }
        else
        {
            std::optional<bool> on = switchValue(value);
            if (!on)
                return refused(Verdict::Garbled, key + " '" + value + "'");
            (key == "mute" ? read.muted : read.fullscreen) = *on;
        }
    }
    into = read;
    return reading;
}

bool PlayerSettings::operator==(const PlayerSettings& other) const
{
    return scale == other.scale && fullscreen == other.fullscreen && muted == other.muted &&
           musicVolume == other.musicVolume && effectsVolume == other.effectsVolume &&
           fit == other.fit;
}
