/*
 * Turns best runs into the text of their file and back. format() writes a header, a line per class
 * played and an end line; parse() checks the characters first, then the header, then each line
 * through parseBestRunLine(), and gives up at the first fault. It is all or nothing: one bad line
 * refuses the whole file, with the reason in why. The helpers above them read words, numbers and
 * dates strictly, without skipping or mending anything.
 */
#include "BestRunText.h"

#include "Language.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace
{
const char* const Magic = "cavernwright-records";
const char* const EndLine = "end";

bool isDigits(const std::string& text)
{
    // A word such as "floor=" leaves an empty value, which must not pass for zero.
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A number of digits only, at most max.
bool readNumber(const std::string& text, std::uint64_t max, std::uint64_t& value)
{
    // Twelve digits stay far below the limit of 64 bits, so the sum below cannot overflow before
    // it is compared with max. Leading zeros are accepted within that length: "007" is 7.
    if (!isDigits(text) || text.size() > 12)
        return false;
    value = 0;
    for (char c : text)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value <= max;
}

bool isLeapYear(unsigned year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A calendar day written as YYYY-MM-DD, from 1970 on.
bool isDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    std::uint64_t year, month, day;
    // The separators were checked above; each part must be digits only, which keeps out signs and
    // spaces.
    if (!readNumber(text.substr(0, 4), 9999, year) || !readNumber(text.substr(5, 2), 12, month) ||
        !readNumber(text.substr(8, 2), 31, day))
        return false;
    static const unsigned DaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month of 0 must be refused before it is used as an index into the table below.
    if (year < 1970 || month < 1 || day < 1)
        return false;
    // For 2024-02-30 the month has 28 + 1 = 29 days, and 30 is refused; in 2023 the 29th is
    // refused as well.
    unsigned days = DaysOfMonth[month - 1] + (month == 2 && isLeapYear(unsigned(year)) ? 1 : 0);
    return day <= days;
}

// Spaces are not merged: two in a row, or one at the end, give an empty word, so the count of
// words no longer fits and the line is refused. An empty line gives one empty word.
std::vector<std::string> splitAtSpaces(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true)
    {
        std::size_t space = line.find(' ', start);
        // On the last word space is npos, and substr() cuts the huge length down to the end of the
        // line.
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos)
            return words;
        start = space + 1;
    }
}

// The value of a "key=value" word, if the key is the expected one.
bool valueOf(const std::string& word, const std::string& key, std::string& value)
{
    // The "=" is compared along with the key, so a longer key that begins the same way does not
    // match.
    if (word.compare(0, key.size() + 1, key + "=") != 0)
        return false;
    value = word.substr(key.size() + 1);
    return true;
}

// The index found is the class's place in BestRuns, the same one format() takes the word from; -1
// stands for an unknown word.
int classOfWord(const std::string& word)
{
    for (std::size_t i = 0; i < BestRunClassCount; ++i)
        if (word == HeroClasses[i].word)
            return static_cast<int>(i);
    return -1;
}

// One best-run line: "<class> floor=<n> kills=<n> date=<YYYY-MM-DD> seed=<n>".
bool parseBestRunLine(const std::string& line, int& heroClass, BestRun& record, std::string& why)
{
    const std::vector<std::string> words = splitAtSpaces(line);
    if (words.size() != 5)
    {
        why = Language::tr("esperava classe, floor, kills, date e seed");
        return false;
    }
    heroClass = classOfWord(words[0]);
    if (heroClass < 0)
    {
        why = Language::tr("classe desconhecida");
        return false;
    }
    std::string floor, kills, date, seed;
    if (!valueOf(words[1], "floor", floor) || !valueOf(words[2], "kills", kills) ||
        !valueOf(words[3], "date", date) || !valueOf(words[4], "seed", seed))
    {
        why = Language::tr("esperava floor=, kills=, date= e seed= nesta ordem");
        return false;
    }
    std::uint64_t floorValue, killsValue, seedValue;
    // MaxCount fits an int, so the casts below lose nothing. A floor starts at 1, while kills may
    // be 0.
    if (!readNumber(floor, BestRunText::MaxCount, floorValue) || floorValue < 1)
    {
        why = Language::tr("andar fora dos limites");
        return false;
    }
    if (!readNumber(kills, BestRunText::MaxCount, killsValue))
    {
        why = Language::tr("inimigos mortos fora dos limites");
        return false;
    }
    if (!isDate(date))
    {
        why = Language::tr("data inválida");
        return false;
    }
    if (!readNumber(seed, UINT32_MAX, seedValue))
    {
        why = Language::tr("semente fora dos limites");
        return false;
    }
    // The record is filled only after every field has passed.
    record = BestRun{static_cast<int>(floorValue), static_cast<int>(killsValue), date,
                       static_cast<std::uint32_t>(seedValue)};
    return true;
}

} // namespace

std::string BestRunText::dateOf(std::time_t when)
{
    std::tm day{};
    // A moment whose year does not fit gives no day; the answer is then the earliest date isDate()
    // accepts, so the file can still be read back.
    if (!gmtime_r(&when, &day))
        return "1970-01-01";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

std::string BestRunText::format(const BestRuns& records)
{
    std::ostringstream text;
    text << Magic << ' ' << Version << '\n';
    for (std::size_t i = 0; i < BestRunClassCount; ++i)
    {
        // A class without a run gets no line, and parse() leaves its slot empty in turn.
        if (!records[i])
            continue;
        const BestRun& run = *records[i];
        text << HeroClasses[i].word << " floor=" << run.floor << " kills=" << run.kills
             << " date=" << run.date << " seed=" << run.seed << '\n';
    }
    text << EndLine << '\n';
    return text.str();
}

std::optional<BestRuns> BestRunText::parse(const std::string& text, std::string& why)
{
    if (text.empty())
    {
        why = Language::tr("arquivo vazio");
        return std::nullopt;
    }
    // A CR only ends a line, together with the newline after it.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        // Bytes beyond ASCII are refused whether char is signed or not: they are either below the
        // space or above the tilde. Tabs and null bytes fail too.
        if ((c < ' ' || c > '~') && !lineEnd)
        {
            why = Language::tr("não é texto");
            return std::nullopt;
        }
    }

    // Every line ends with its newline: a file without one at its end was cut short.
    if (text.back() != '\n')
    {
        why = Language::tr("arquivo truncado");
        return std::nullopt;
    }

    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
    {
        // getline() takes off only the newline; a CR left behind would spoil the last word and the
        // match with the end line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }

    // The text is not empty and ends with a newline, so there is at least one line here.
    const std::vector<std::string> header = splitAtSpaces(lines[0]);
    if (header.size() != 2 || header[0] != Magic || !isDigits(header[1]))
    {
        why = Language::tr("não é um arquivo de recordes");
        return std::nullopt;
    }
    // The version is compared as text, so "01" is refused although it is the number 1.
    if (header[1] != std::to_string(Version))
    {
        // The number comes from the file and may be of any length; twelve characters are enough
        // for the message.
        why = Language::tr("versão %s do formato, este jogo lê a versão %s",
                           {header[1].substr(0, 12), std::to_string(Version)});
        return std::nullopt;
    }

    BestRuns records;
    for (std::size_t n = 1; n < lines.size(); ++n)
    {
        // A header followed at once by the end line is a whole file with no runs: n is 1 and there
        // are 2 lines.
        if (lines[n] == EndLine)
        {
            // Only a complete file ends with its end line, and nothing follows it.
            if (n + 1 != lines.size())
            {
                why = Language::tr("texto depois do fim");
                return std::nullopt;
            }
            return records;
        }
        int heroClass = -1;
        BestRun record{};
        std::string problem;
        if (!parseBestRunLine(lines[n], heroClass, record, problem))
        {
            why = Language::tr("linha %s: %s", {std::to_string(n + 1), problem});
            return std::nullopt;
        }
        // Two lines for one class leave no telling which one holds, so neither is chosen.
        if (records[heroClass])
        {
            why = Language::tr("linha %s: classe repetida", {std::to_string(n + 1)});
            return std::nullopt;
        }
        records[heroClass] = record;
    }
    // A file cut exactly between two lines still ends with a newline and passes the earlier check;
    // the lack of an end line gives it away here.
    why = Language::tr("arquivo truncado");
    return std::nullopt;
}
