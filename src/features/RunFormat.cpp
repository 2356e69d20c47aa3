/*
 * Turns a recorded run into a compact string of bytes and back. After a header come records whose
 * leading number holds the kind in its low two bits: 0 for a frame with unchanged keys, 1 for a
 * frame with key changes, 2 for a check and 3 for the end. A frame holds only its difference from
 * the one before, so both sides must go in order and start from a default TapeFrame. Decoding
 * passes one Reader through the header and then the records, and stops at the first problem with a
 * reason in why.
 */
#include "RunFormat.h"

#include "SafeFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#ifndef CW_VERSION
#error "CW_VERSION, the project's version, is defined by the build"
#endif

namespace
{
const char Magic[] = "CWRUN";
// Leaves out the literal's closing zero, so five bytes are written and compared.
constexpr std::size_t MagicLength = sizeof Magic - 1;
constexpr std::size_t MaxVersionLength = 40;
constexpr std::uint64_t MaxU32 = std::numeric_limits<std::uint32_t>::max();

// Writes seven bits per byte, lowest first, with the top bit set on each byte but the last. For
// example, 300 gives 0xac (0x2c with the top bit) and then 0x02; zero still takes one byte.
void putNumber(std::string& out, std::uint64_t value)
{
    while (value >= 0x80)
    {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit, so that small differences of either sign stay small numbers:
// 0, -1, 1, -2 become 0, 1, 2, 3. Adding one before negating keeps the most negative value from
// overflowing.
std::uint64_t zigzag(std::int64_t value)
{
    return value < 0 ? (static_cast<std::uint64_t>(-(value + 1)) << 1) | 1
                     : static_cast<std::uint64_t>(value) << 1;
}

// Undoes zigzag: an odd value is negative, so 3 gives -1 - 1 = -2, while 4 gives 2.
std::int64_t unzigzag(std::uint64_t value)
{
    return (value & 1) ? -static_cast<std::int64_t>(value >> 1) - 1
                       : static_cast<std::int64_t>(value >> 1);
}

// Reads a recording from its first byte, saying what is wrong and where.
class Reader
{
public:
    // Keeps only a reference, so the bytes must outlive the reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at == m_bytes.size(); }
    std::size_t at() const { return m_at; }

    // At the end value is left alone and the position stays put, so at() then names the place
    // where the bytes ran out.
    bool byte(std::uint8_t& value)
    {
        if (atEnd())
            return false;
        value = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return true;
    }

    // A base-128 number of at most 64 bits; false at the end of the bytes (overlong: tooLong).
    bool number(std::uint64_t& value, bool& tooLong)
    {
        value = 0;
        tooLong = false;
        for (int shift = 0;; shift += 7)
        {
            std::uint8_t b;
            if (!byte(b))
                return false;
            // The tenth byte comes at shift 63, where one of the 64 bits is left: anything above 1
            // would lose bits or ask for an eleventh byte. The result is then true with tooLong
            // set, so callers must test both.
            if (shift == 63 && b > 1)
            {
                tooLong = true;
                return true;
            }
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return true;
        }
    }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

std::string atByte(std::size_t at)
{
    return " at byte " + std::to_string(at);
}

// Reads the codes of keys that changed into frame's keys, against the frame before.
RunFormat::Problem readToggles(Reader& reader, KeyFrame& keys, std::string& why)
{
    std::uint8_t count;
    if (!reader.byte(count))
    {
        why = "it stops inside a frame" + atByte(reader.at());
        return RunFormat::Damaged;
    }
    // A frame without changes is written as kind 0, so a count of zero is refused here. The upper
    // bound is every key and the focus.
    if (count == 0 || count > sf::Keyboard::KeyCount + 1)
    {
        why = "a frame changes " + std::to_string(count) + " keys" + atByte(reader.at() - 1);
        return RunFormat::OutOfRange;
    }
    // Starts below the lowest code, so that code 0 can come first.
    int last = -1;
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t code;
        if (!reader.byte(code))
        {
            why = "it stops inside a frame" + atByte(reader.at());
            return RunFormat::Damaged;
        }
        bool known = code < sf::Keyboard::KeyCount || code == RunFormat::FocusCode;
        // Codes must rise strictly, which also rules out a repeated key, whose second flip would
        // undo the first.
        if (!known || code <= last)
        {
            why = "key code " + std::to_string(code) + " out of place" + atByte(reader.at() - 1);
            return RunFormat::OutOfRange;
        }
        last = code;
        if (code == RunFormat::FocusCode)
            keys.focused = !keys.focused;
        else
            keys.keys.flip(code);
    }
    return RunFormat::None;
}

// Reads count base-128 numbers of at most 32 bits each.
RunFormat::Problem readNumbers(Reader& reader, std::uint32_t* values[], int count,
                               const char* record, std::string& why)
{
    for (int i = 0; i < count; ++i)
    {
        // Kept so that a range error names the number's first byte, not the byte after it.
        std::size_t start = reader.at();
        std::uint64_t value;
        bool tooLong;
        if (!reader.number(value, tooLong))
        {
            why = std::string("it stops inside ") + record + atByte(reader.at());
            return RunFormat::Damaged;
        }
        if (tooLong || value > MaxU32)
        {
            why = std::string("a number of ") + record + " out of range" + atByte(start);
            return RunFormat::OutOfRange;
        }
        *values[i] = static_cast<std::uint32_t>(value);
    }
    return RunFormat::None;
}

// Takes the fields in the order in which RunFormat::header writes them. A problem leaves the
// fields already read in place, so header counts only when the result is None.
RunFormat::Problem readHeader(Reader& reader, const std::string& gameVersion, RunHeader& header,
                              std::string& why)
{
    const char* cut = "it stops inside its header";
    for (std::size_t i = 0; i < MagicLength; ++i)
    {
        std::uint8_t b;
        // Bytes that run out within the mark mean another kind of file, not a damaged recording;
        // an empty input ends here too.
        if (!reader.byte(b) || b != static_cast<std::uint8_t>(Magic[i]))
        {
            why = "not a Cavernwright recording";
            return RunFormat::NotARecording;
        }
    }
    std::uint8_t version;
    if (!reader.byte(version))
    {
        why = cut;
        return RunFormat::Damaged;
    }
    // Tested before anything more is read, since the code below knows the layout of this one
    // format.
    if (version != RunFormat::Version)
    {
        why = "recording format " + std::to_string(version) + ", this game reads format " +
              std::to_string(RunFormat::Version);
        return RunFormat::OtherFormat;
    }
    std::uint8_t length;
    if (!reader.byte(length))
    {
        why = cut;
        return RunFormat::Damaged;
    }
    if (length == 0 || length > MaxVersionLength)
    {
        why = "a game version of " + std::to_string(length) + " characters";
        return RunFormat::OutOfRange;
    }
    std::string recordedVersion;
    for (int i = 0; i < length; ++i)
    {
        std::uint8_t c;
        if (!reader.byte(c))
        {
            why = cut;
            return RunFormat::Damaged;
        }
        // Accepts visible ASCII without the space, so the text can be shown as it is in the
        // message below.
        if (c < 0x21 || c > 0x7e)
        {
            why = "a game version with an unprintable character";
            return RunFormat::OutOfRange;
        }
        recordedVersion.push_back(static_cast<char>(c));
    }
    if (recordedVersion != gameVersion)
    {
        why = "recorded by Cavernwright " + recordedVersion + ", this is Cavernwright " +
              gameVersion;
        return RunFormat::OtherGame;
    }
    header.gameVersion = recordedVersion;

    std::uint8_t heroClass;
    if (!reader.byte(heroClass))
    {
        why = cut;
        return RunFormat::Damaged;
    }
    if (heroClass >= HeroClassCount)
    {
        why = "class " + std::to_string(heroClass) + " does not exist";
        return RunFormat::OutOfRange;
    }
    header.heroClass = static_cast<HERO_CLASS>(heroClass);
    header.seed = 0;
    for (int i = 0; i < 4; ++i)
    {
        std::uint8_t b;
        if (!reader.byte(b))
        {
            why = cut;
            return RunFormat::Damaged;
        }
        // Lowest byte first: 04 03 02 01 gives 0x01020304. The cast comes before the shift so that
        // the top byte is not shifted into the sign of an int.
        header.seed |= static_cast<std::uint32_t>(b) << (8 * i);
    }
    std::uint8_t count;
    if (!reader.byte(count))
    {
        why = cut;
        return RunFormat::Damaged;
    }
    // Zero is fine here, unlike in a frame's changes, as no key need be down.
    if (count > sf::Keyboard::KeyCount)
    {
        why = std::to_string(count) + " keys down as the run began";
        return RunFormat::OutOfRange;
    }
    int last = -1;
    header.downWhenAsked.reset();
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t code;
        if (!reader.byte(code))
        {
            why = cut;
            return RunFormat::Damaged;
        }
        if (code >= sf::Keyboard::KeyCount || code <= last)
        {
            why = "key code " + std::to_string(code) + " out of place in the header";
            return RunFormat::OutOfRange;
        }
        last = code;
        header.downWhenAsked.set(code);
    }
    return RunFormat::None;
}

// Reads the records that follow the header, up to the end or the first problem.
RunFormat::Problem readRecords(Reader& reader, RunTape& tape, std::string& why)
{
    // Must equal the default frame against which the first one was written, or each step after it
    // would be off.
    TapeFrame previous;
    // Bytes that end between two records give None; an end within a record is Damaged.
    while (!reader.atEnd())
    {
        if (tape.ending)
        {
            why = "bytes after the run's end" + atByte(reader.at());
            return RunFormat::OutOfRange;
        }
        std::size_t start = reader.at();
        std::uint64_t head;
        bool tooLong;
        if (!reader.number(head, tooLong))
        {
            why = "it stops inside a frame" + atByte(reader.at());
            return RunFormat::Damaged;
        }
        if (tooLong)
        {
            why = "a frame's step out of range" + atByte(start);
            return RunFormat::OutOfRange;
        }
        // The bits above the kind are a frame's step difference. For example, 53 is (13 << 2) | 1:
        // key changes follow, and unzigzag(13) makes the step 7 microseconds shorter than the one
        // before.
        unsigned kind = static_cast<unsigned>(head & 3);
        if (kind <= 1)
        {
            // The shift leaves at most 62 bits, so the signed sum cannot overflow before the range
            // test.
            std::int64_t step = static_cast<std::int64_t>(previous.stepMicros) + unzigzag(head >> 2);
            if (step < 0 || step > static_cast<std::int64_t>(MaxU32))
            {
                why = "a frame's step out of range" + atByte(start);
                return RunFormat::OutOfRange;
            }
            // Starts from the previous keys: kind 0 keeps them, and readToggles flips just those
            // that changed.
            TapeFrame frame = previous;
            frame.stepMicros = static_cast<std::uint32_t>(step);
            if (kind == 1)
            {
                RunFormat::Problem problem = readToggles(reader, frame.keys, why);
                if (problem != RunFormat::None)
                    return problem;
            }
            tape.frames.push_back(frame);
            previous = frame;
            continue;
        }
        // Checks and endings carry nothing above their kind, so the whole number must be 2 or 3;
        // 6, whose low bits are also 2, is refused.
        if (head != kind)
        {
            why = "a record of unknown kind" + atByte(start);
            return RunFormat::OutOfRange;
        }
        if (kind == 2)
        {
            RunCheck check;
            // The order must match the one in which RunFormat::check writes the values.
            std::uint32_t* values[] = {&check.floor,       &check.kills,     &check.enemies,
                                       &check.projectiles, &check.hitPoints, &check.digest};
            RunFormat::Problem problem = readNumbers(reader, values, 6, "a check", why);
            if (problem != RunFormat::None)
                return problem;
            std::uint32_t after = static_cast<std::uint32_t>(tape.frames.size());
            // A check needs a frame before it, and two checks may not share one, so the frame
            // counts in tape.checks rise strictly.
            if (after == 0 || (!tape.checks.empty() && tape.checks.back().first >= after))
            {
                why = "a check out of place" + atByte(start);
                return RunFormat::OutOfRange;
            }
            tape.checks.emplace_back(after, check);
            continue;
        }
        RunEnding ending;
        std::uint32_t died = 0;
        std::uint32_t* values[] = {&died, &ending.floor, &ending.kills, &ending.frames};
        RunFormat::Problem problem = readNumbers(reader, values, 4, "the run's end", why);
        if (problem != RunFormat::None)
            return problem;
        // The count stored with the end must equal the frames read, which catches whole frames
        // lost or added on the way.
        if (died > 1 || ending.frames != tape.frames.size() || ending.floor == 0)
        {
            why = "the run's end does not fit its frames" + atByte(start);
            return RunFormat::OutOfRange;
        }
        ending.died = died == 1;
        tape.ending = ending;
    }
    return RunFormat::None;
}
} // namespace

std::string RunFormat::gameVersion()
{
    return CW_VERSION;
}

// The version's length goes out as one byte, and the reader takes 1 to 40 visible characters, so
// header.gameVersion must keep to that for the recording to be read again.
std::string RunFormat::header(const RunHeader& header)
{
    std::string out(Magic, MagicLength);
    out.push_back(static_cast<char>(Version));
    out.push_back(static_cast<char>(header.gameVersion.size()));
    out += header.gameVersion;
    out.push_back(static_cast<char>(header.heroClass));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((header.seed >> (8 * i)) & 0xff));
    out.push_back(static_cast<char>(header.downWhenAsked.count()));
    for (std::size_t code = 0; code < header.downWhenAsked.size(); ++code)
        if (header.downWhenAsked[code])
            out.push_back(static_cast<char>(code));
    return out;
}

std::string RunFormat::frame(const TapeFrame& frame, const TapeFrame& previous)
{
    std::string out;
    appendFrame(out, frame, previous);
    return out;
}

// previous must be the frame written last, or a default TapeFrame for the first, because the
// reader rebuilds each frame from the one before. Differences from -16 to 15 microseconds fit into
// a single byte together with the kind.
void RunFormat::appendFrame(std::string& out, const TapeFrame& frame, const TapeFrame& previous)
{
    // Widened first, since subtracting the unsigned steps would wrap around when a frame is
    // shorter than the last.
    std::int64_t difference = static_cast<std::int64_t>(frame.stepMicros) -
                              static_cast<std::int64_t>(previous.stepMicros);
    bool changed = frame.keys != previous.keys;
    putNumber(out, (zigzag(difference) << 2) | (changed ? 1u : 0u));
    if (!changed)
        return;
    // The exclusive or leaves a bit for each key that went down or came up since the previous
    // frame.
    KeyFrame::KeySet toggled = frame.keys.keys ^ previous.keys.keys;
    bool focusToggled = frame.keys.focused != previous.keys.focused;
    out.push_back(static_cast<char>(toggled.count() + (focusToggled ? 1 : 0)));
    // Goes through the codes in rising order, as readToggles demands; the focus code follows the
    // keys for the same reason.
    for (std::size_t code = 0; code < toggled.size(); ++code)
        if (toggled[code])
            out.push_back(static_cast<char>(code));
    if (focusToggled)
        out.push_back(static_cast<char>(FocusCode));
}

std::string RunFormat::check(const RunCheck& check)
{
    std::string out;
    putNumber(out, 2);
    for (std::uint32_t value :
         {check.floor, check.kills, check.enemies, check.projectiles, check.hitPoints, check.digest})
        putNumber(out, value);
    return out;
}

// Writes died as 1 or 0, since readRecords refuses any other value, and keeps the order of the
// list there.
std::string RunFormat::ending(const RunEnding& ending)
{
    std::string out;
    putNumber(out, 3);
    for (std::uint32_t value : {ending.died ? 1u : 0u, ending.floor, ending.kills, ending.frames})
        putNumber(out, value);
    return out;
}

// Empties tape first, so nothing of an earlier recording stays. After a problem it holds what was
// read up to there, so the result must be tested before tape is used; why is set only on a
// problem.
RunFormat::Problem RunFormat::decode(const std::string& bytes, const std::string& gameVersion,
                                     RunTape& tape, std::string& why)
{
    tape = RunTape();
    Reader reader(bytes);
    Problem problem = readHeader(reader, gameVersion, tape.header, why);
    if (problem == None)
        problem = readRecords(reader, tape, why);
    return problem;
}

RunFormat::Problem RunFormat::load(const std::string& path, const std::string& gameVersion,
                                   RunTape& tape, std::string& why)
{
    std::string bytes;
    switch (SafeFile::readAll(path, MaxFileSize, bytes))
    {
    case SafeFile::Read:
        return decode(bytes, gameVersion, tape, why);
    case SafeFile::NotAFile:
        why = "not a file";
        return Unreadable;
    case SafeFile::TooLarge:
        why = "larger than any recording";
        return OutOfRange;
    case SafeFile::Missing:
    case SafeFile::Unreadable:
        break;
    }
    // Relies on errno still holding the cause left by readAll, so no other call may come between.
    why = std::strerror(errno);
    return Unreadable;
}
