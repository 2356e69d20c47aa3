/*
 * Converts the player's settings to a small line-based text and back. The writer puts out a
 * version line, then lines of a name and a value, then a key line for each rebound action. The
 * reader checks the characters and the version line first, then fills a fresh PlayerSettings line
 * by line. A bad value for a known setting refuses the whole text, except for an unknown language;
 * that, unknown names and bad key lines are only listed in the Reading. Key lines gather in
 * KeyLines and become bindings after the last line has been read.
 */
#include "PlayerSettings.h"

#include "KeyNames.h"
#include "Language.h"
#include "WindowScale.h"

#include <array>
#include <sstream>

namespace
{
const char VersionWord[] = "cavernwright-settings";
const std::string KeyLinePrefix = "key ";

// The key lines of a settings text, read one by one and kept together: keys swapped between
// two actions are only whole once both lines are read.
class KeyLines
{
public:
    // Reads one line "key <action> <key> ...", or tells reading why it is ignored.
    void take(const std::string& line, PlayerSettings::Reading& reading)
    {
        // The line must begin with KeyLinePrefix, which parse checks before it calls here.
        std::istringstream words(line.substr(KeyLinePrefix.size()));
        std::string actionWord, keyWord;
        words >> actionWord;
        KeyBindings::Choice choice{GAME_ACTION(), {}};
        // An empty why means the line is good so far: the first reason found stops the key loop
        // and sends the line to ignoredKeyLines. m_taken is looked up only after actionOf has set
        // a valid index.
        std::string why;
        if (!actionOf(actionWord, choice.action))
            why = Language::tr("ação desconhecida");
        else if (m_taken[choice.action])
            why = Language::tr("ação repetida");
        while (why.empty() && words >> keyWord)
        {
            choice.keys.push_back(KeyNames::fromWord(keyWord));
            if (choice.keys.back() == sf::Keyboard::Unknown)
                why = Language::tr("tecla desconhecida: %s", {keyWord});
        }
        if (!why.empty())
        {
            reading.ignoredKeyLines.push_back({line, why});
            return;
        }
        // The action counts as taken only once its whole line is good, so after a line with an
        // unknown key a later line for the same action can still be used. m_choices and m_lines
        // must grow together, because bindings finds a refused choice's line by its index.
        m_taken[choice.action] = true;
        m_choices.push_back(choice);
        m_lines.push_back(line);
    }

    // The keys the lines kept give, with the defaults for the other actions; the lines that
    // cannot be kept together are told to reading.
    KeyBindings bindings(PlayerSettings::Reading& reading) const
    {
        std::vector<std::string> refusals;
        KeyBindings keys = KeyBindings::withChoices(m_choices, refusals);
        for (std::size_t i = 0; i < refusals.size(); ++i)
            if (!refusals[i].empty())
                reading.ignoredKeyLines.push_back({m_lines[i], refusals[i]});
        return keys;
    }

private:
    static bool actionOf(const std::string& word, GAME_ACTION& action)
    {
        for (int i = 0; i < GameActionCount; ++i)
            if (word == GameActions[i].word)
            {
                action = static_cast<GAME_ACTION>(i);
                return true;
            }
        return false;
    }

    std::vector<KeyBindings::Choice> m_choices;
    std::vector<std::string> m_lines;
    std::array<bool, GameActionCount> m_taken{};
};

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
    // At most nine digits keep the result at or below 999999999, which fits in 32 bits, so the
    // loop cannot overflow. Leading zeros count towards the nine.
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
// Printable ASCII in lines, which may end with LF or, as an editor on Windows writes them, with
// CR LF (as the best-run file is read).
bool plainText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // A CR counts only directly before an LF; a lone one, even as the last character, makes
        // the text fail.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        // Bytes above 127 fail whether char is signed or not: they are either negative, and so
        // below the space, or greater than '~'. A tab fails too.
        if (!lineEnd && (c < ' ' || c > '~'))
            return false;
    }
    return true;
}

// The next line of lines without its end, LF or CR LF.
bool nextLine(std::istream& lines, std::string& line)
{
    if (!std::getline(lines, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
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
    if (language)
        text << "language " << Languages[*language].code << '\n';
    for (int action = 0; action < GameActionCount; ++action)
    {
        const GAME_ACTION what = static_cast<GAME_ACTION>(action);
        // An action skipped here gets its default keys back on reading, since bindings fills in
        // the actions that have no line.
        if (!KeyBindings::isRebindable(what) || keys.isDefault(what))
            continue;
        text << KeyLinePrefix << GameActions[action].word;
        for (const KeyChord& key : keys.keysOf(what))
            text << ' ' << KeyNames::word(key.key);
        text << '\n';
    }
    return text.str();
}

PlayerSettings::Reading PlayerSettings::parse(const std::string& text, PlayerSettings& into)
{
    using Verdict = Reading::Verdict;
    if (!plainText(text))
        return refused(Verdict::Garbled, Language::tr("não é um texto de preferências"));
    std::istringstream lines(text);
    std::string line;
    if (!nextLine(lines, line))
        return refused(Verdict::Garbled, Language::tr("vazio"));
    const std::string versionPrefix = std::string(VersionWord) + ' ';
    if (line.compare(0, versionPrefix.size(), versionPrefix) != 0)
        return refused(Verdict::Garbled, Language::tr("sem a linha da versão"));
    // Everything after the prefix must be digits, so a trailing space refuses the text. Versions
    // from 1 up to Version all go through the same reading below.
    std::optional<unsigned int> version = smallNumber(line.substr(versionPrefix.size()));
    if (!version || *version == 0)
        return refused(Verdict::Garbled, Language::tr("linha da versão sem número"));
    if (*version > Version)
        return refused(Verdict::FutureVersion, Language::tr("versão %s, mais nova que a deste jogo",
                                                            {std::to_string(*version)}));

    PlayerSettings read;
    Reading reading;
    bool seenScale = false, seenFullscreen = false, seenMute = false, seenMusic = false,
         seenEffects = false, seenFit = false, seenLanguage = false;
    KeyLines keyLines;
    while (nextLine(lines, line))
    {
        if (line.empty())
            continue;
        // A bare "key" without the space does not match and ends up among the unknown lines.
        if (line.compare(0, KeyLinePrefix.size(), KeyLinePrefix) == 0)
        {
            keyLines.take(line, reading);
            continue;
        }
        // Without a space, find gives npos, so key is the whole line and value is empty; "scale"
        // alone is then refused by its number check. Only the first space separates, so a second
        // one becomes part of the value.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        // Points to the flag of the named setting, or is null for an unknown name. A name added
        // here needs its own branch below unless it is a switch: the last else reads whatever is
        // left as on or off and stores anything but mute in fullscreen.
        bool* seen = key == "scale"        ? &seenScale
                     : key == "fullscreen" ? &seenFullscreen
                     : key == "mute"       ? &seenMute
                     : key == "music"      ? &seenMusic
                     : key == "effects"    ? &seenEffects
                     : key == "fit"        ? &seenFit
                     : key == "language"   ? &seenLanguage
                                           : nullptr;
        // A language this version does not speak, perhaps a later version's, is ignored as an
        // unknown line is: the other settings stand.
        if (!seen || (key == "language" && !languageOf(value)))
        {
            // This comes before the flag is set, so a line with an unknown language does not turn
            // a later, known one into a repeat.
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
        else if (key == "music" || key == "effects")
        {
            std::optional<unsigned int> volume = smallNumber(value);
            // An empty or non-numeric value gives no number and is refused like 101 is; 0 and 100
            // are both accepted.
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
    read.keys = keyLines.bindings(reading);
    // The only write to the caller's object: each refusal above returns first and leaves it as it
    // was. A setting without a line has the value a newly built PlayerSettings gives it, not the
    // one into held before.
    into = read;
    return reading;
}

bool PlayerSettings::operator==(const PlayerSettings& other) const
{
    // A field left out here would let two different settings compare equal, so a new one belongs
    // here as well as in format and parse.
    return scale == other.scale && fullscreen == other.fullscreen && muted == other.muted &&
           musicVolume == other.musicVolume && effectsVolume == other.effectsVolume &&
           fit == other.fit && keys == other.keys && language == other.language;
}
