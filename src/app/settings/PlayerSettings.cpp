#include "PlayerSettings.h"

#include "Language.h"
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
    if (language)
        text << "language " << Languages[*language].code << '\n';
    return text.str();
}

PlayerSettings::Reading PlayerSettings::parse(const std::string& text, PlayerSettings& into)
{
    using Verdict = Reading::Verdict;
    if (!plainText(text))
        return refused(Verdict::Garbled, Language::tr("nao e um texto de preferencias"));
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line))
        return refused(Verdict::Garbled, Language::tr("vazio"));
    const std::string versionPrefix = std::string(VersionWord) + ' ';
    if (line.compare(0, versionPrefix.size(), versionPrefix) != 0)
        return refused(Verdict::Garbled, Language::tr("sem a linha da versao"));
    std::optional<unsigned int> version = smallNumber(line.substr(versionPrefix.size()));
    if (!version || *version == 0)
        return refused(Verdict::Garbled, Language::tr("linha da versao sem numero"));
    if (*version > Version)
        return refused(Verdict::FutureVersion,
                       Language::tr("versao %s, mais nova que a deste jogo",
                                    {std::to_string(*version)}));

    PlayerSettings read;
    Reading reading;
    bool seenScale = false, seenFullscreen = false, seenMute = false, seenLanguage = false;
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
                     : key == "language"   ? &seenLanguage
                                           : nullptr;
        // A language this version does not speak, perhaps a later version's, is ignored as an
        // unknown line is: the other settings stand.
        if (!seen || (key == "language" && !languageOf(value)))
        {
            reading.unknownLines.push_back(line);
            continue;
        }
        if (*seen)
            return refused(Verdict::Garbled, Language::tr("%s repetido", {key}));
        *seen = true;
        if (key == "scale")
        {
            std::optional<unsigned int> scale = smallNumber(value);
            if (value == "auto")
                read.scale.reset();
            else if (scale && *scale >= 1 && *scale <= WindowScale::MaxScale)
                read.scale = scale;
            else
                return refused(Verdict::Garbled, Language::tr("escala '%s'", {value}));
        }
        else if (key == "language")
            read.language = languageOf(value);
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
           language == other.language;
}
