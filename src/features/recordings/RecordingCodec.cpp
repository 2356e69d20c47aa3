/*
 * Turns a recorded run into bytes and back. The bytes are a header of fixed order, then records
 * whose first number tells in its two low bits what follows: a frame, a check or the run's end.
 * The writing functions each return or append one piece, and the caller joins them in order.
 * decode() runs readHeader() and then readBody() over one Reader, which holds the place in the
 * bytes; load() feeds it a file, and peek() reads the header alone. A problem comes back as a
 * code, with the reason in why.
 */
#include "RecordingCodec.h"

#include "PlayerFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "Version.h"

namespace
{
const char Magic[] = "CWRUN";
// Leaves out the literal's closing zero, which is not written.
constexpr std::size_t MagicLength = sizeof Magic - 1;
constexpr std::size_t MaxVersionLength = 40;
// The longest header: the magic, the format, the version's length and characters, the class,
// the seed and the date.
constexpr std::size_t MaxHeaderLength = MagicLength + 2 + MaxVersionLength + 1 + 4 + 8;
constexpr std::uint64_t MaxU32 = std::numeric_limits<std::uint32_t>::max();

// Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes
// 0xAC 0x02: its low seven bits are 44, marked with 0x80, and 300 >> 7 is 2.
void putNumber(std::string& out, std::uint64_t value)
{
    while (value >= 0x80)
    {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit, so that small differences either way stay short: 0, -1, 1,
// -2 become 0, 1, 2, 3. Adding 1 before the minus keeps the smallest 64-bit value from
// overflowing.
std::uint64_t zigzag(std::int64_t value)
{
    return value < 0 ? (static_cast<std::uint64_t>(-(value + 1)) << 1) | 1
                     : static_cast<std::uint64_t>(value) << 1;
}

// The inverse of zigzag: 3 is odd, so it gives -(3 >> 1) - 1 = -2.
std::int64_t unzigzag(std::uint64_t value)
{
    return (value & 1) ? -static_cast<std::int64_t>(value >> 1) - 1
                       : static_cast<std::int64_t>(value >> 1);
}

// Reads a recording from its first byte, saying what is wrong and where.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at == m_bytes.size(); }
    std::size_t at() const { return m_at; }

    bool byte(std::uint8_t& value)
    {
        if (atEnd())
            return false;
        value = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return true;
    }

    // A base-128 number of at most 64 bits; false at the end of the bytes. tooLong: beyond 64
    // bits; padded: spelt with more bytes than it needs (a last byte of 0), which the writer
    // never does, so that every recording has one spelling.
    bool number(std::uint64_t& value, bool& tooLong, bool& padded)
    {
        value = 0;
        tooLong = false;
        padded = false;
        for (int shift = 0;; shift += 7)
        {
            std::uint8_t b;
            if (!byte(b))
                return false;
            // The tenth byte has room for one bit, the 64th. A continuation bit there also makes b
            // greater than 1, so the loop cannot go past ten bytes or shift by 64 or more.
            if (shift == 63 && b > 1)
            {
                tooLong = true;
                return true;
            }
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
            {
                // 0x80 0x00 would be a second spelling of 0. A lone 0 byte, at shift 0, is the
                // proper one.
                padded = shift > 0 && b == 0;
                return true;
            }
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

// Reads the numbers of the actions that changed into input, against the frame before.
RecordingCodec::Problem readToggles(Reader& reader, InputFrame& input, std::string& why)
{
    std::uint8_t count;
    if (!reader.byte(count))
    {
        why = "it stops inside a frame" + atByte(reader.at());
        return RecordingCodec::Damaged;
    }
    // A frame without changes is written as kind 0, so a count of 0 here is wrong. The most is
    // every action and the focus.
    if (count == 0 || count > FrameActionCount + 1)
    {
        why = "a frame changes " + std::to_string(count) + " actions" + atByte(reader.at() - 1);
        return RecordingCodec::OutOfRange;
    }
    // Codes must rise strictly, as appendFrame writes them. A code given twice would flip its
    // action back and change nothing, so it is refused. Starting at -1 lets action 0 come first.
    int last = -1;
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t code;
        if (!reader.byte(code))
        {
            why = "it stops inside a frame" + atByte(reader.at());
            return RecordingCodec::Damaged;
        }
        bool known = code < FrameActionCount || code == RecordingCodec::FocusCode;
        if (!known || code <= last)
        {
            why = "action " + std::to_string(code) + " out of place" + atByte(reader.at() - 1);
            return RecordingCodec::OutOfRange;
        }
        last = code;
        if (code == RecordingCodec::FocusCode)
            input.focused = !input.focused;
        else
            input.actions.flip(code);
    }
    return RecordingCodec::None;
}

// Reads count base-128 numbers of at most 32 bits each.
RecordingCodec::Problem readNumbers(Reader& reader, std::uint32_t* values[], int count,
                               const char* record, std::string& why)
{
    for (int i = 0; i < count; ++i)
    {
        std::size_t start = reader.at();
        std::uint64_t value;
        bool tooLong;
        bool padded;
        if (!reader.number(value, tooLong, padded))
        {
            why = std::string("it stops inside ") + record + atByte(reader.at());
            return RecordingCodec::Damaged;
        }
        // Tested before the range, so an overlong spelling counts as damage even when its value
        // would fit.
        if (padded)
        {
            why = std::string("a number of ") + record + " spelt too long" + atByte(start);
            return RecordingCodec::Damaged;
        }
        // tooLong needs its own test: the number is then given up before its last byte is added,
        // and what value holds may look small enough.
        if (tooLong || value > MaxU32)
        {
            why = std::string("a number of ") + record + " out of range" + atByte(start);
            return RecordingCodec::OutOfRange;
        }
        *values[i] = static_cast<std::uint32_t>(value);
    }
    return RecordingCodec::None;
}

// Checks the fields in the order they lie. The format comes before anything whose layout depends
// on it, and the game's version before the class, the seed and the date, which therefore keep
// their defaults when another version made the recording.
RecordingCodec::Problem readHeader(Reader& reader, const std::string& gameVersion, RecordingHeader& header,
                              std::string& why)
{
    const char* cut = "it stops inside its header";
    for (std::size_t i = 0; i < MagicLength; ++i)
    {
        std::uint8_t b;
        const bool read = reader.byte(b);
        // A file that begins as a recording and stops inside the magic word was cut.
        if (!read && i > 0)
        {
            why = cut;
            return RecordingCodec::Damaged;
        }
        // No bytes at all also end here: an empty input is not a recording, rather than a cut one.
        if (!read || b != static_cast<std::uint8_t>(Magic[i]))
        {
            why = "not a Cavernwright recording";
            return RecordingCodec::NotARecording;
        }
    }
    std::uint8_t version;
    if (!reader.byte(version))
    {
        why = cut;
        return RecordingCodec::Damaged;
    }
    if (version != RecordingCodec::Version)
    {
        why = std::string("recording of ") +
              (version < RecordingCodec::Version ? "an older" : "a newer") + " format (" +
              std::to_string(version) + "): this game plays format " +
              std::to_string(RecordingCodec::Version);
        return RecordingCodec::OtherFormat;
    }
    std::uint8_t length;
    if (!reader.byte(length))
    {
        why = cut;
        return RecordingCodec::Damaged;
    }
    if (length == 0 || length > MaxVersionLength)
    {
        why = "a game version of " + std::to_string(length) + " characters";
        return RecordingCodec::OutOfRange;
    }
    std::string recordingVersion;
    for (int i = 0; i < length; ++i)
    {
        std::uint8_t c;
        if (!reader.byte(c))
        {
            why = cut;
            return RecordingCodec::Damaged;
        }
        // Takes printable ASCII without the space, so the version can be put in a message as it
        // is.
        if (c < 0x21 || c > 0x7e)
        {
            why = "a game version with an unprintable character";
            return RecordingCodec::OutOfRange;
        }
        recordingVersion.push_back(static_cast<char>(c));
    }
    if (recordingVersion != gameVersion)
    {
        why = "recorded by Cavernwright " + recordingVersion + ", this is Cavernwright " +
              gameVersion;
        return RecordingCodec::OtherGame;
    }
    header.gameVersion = recordingVersion;

    std::uint8_t heroClass;
    if (!reader.byte(heroClass))
    {
        why = cut;
        return RecordingCodec::Damaged;
    }
    if (heroClass >= HeroClassCount)
    {
        why = "class " + std::to_string(heroClass) + " does not exist";
        return RecordingCodec::OutOfRange;
    }
    header.heroClass = static_cast<HERO_CLASS>(heroClass);
    header.seed = 0;
    for (int i = 0; i < 4; ++i)
    {
        std::uint8_t b;
        if (!reader.byte(b))
        {
            why = cut;
            return RecordingCodec::Damaged;
        }
        // The lowest byte comes first, whatever the machine's own order: the bytes 1, 2, 0, 0 give
        // 1 + 2 * 256 = 513. The date below is read in the same way.
        header.seed |= static_cast<std::uint32_t>(b) << (8 * i);
    }
    header.startedAt = 0;
    for (int i = 0; i < 8; ++i)
    {
        std::uint8_t b;
        if (!reader.byte(b))
        {
            why = cut;
            return RecordingCodec::Damaged;
        }
        header.startedAt |= static_cast<std::uint64_t>(b) << (8 * i);
    }
    return RecordingCodec::None;
}

// Whether the frames read so far end on a multiple of the check interval whose check has not
// been read yet.
bool isCheckMissing(const Recording& recording)
{
    const std::size_t played = recording.frames.size();
    // After two intervals of frames with one check read, 1 < 2 and a check is due; once it is
    // read, 2 < 2 fails and frames may go on.
    return played > 0 && played % RecordingCodec::CheckInterval == 0 &&
           recording.checks.size() < played / RecordingCodec::CheckInterval;
}

// Reads the records that follow the header, up to the end or the first problem.
RecordingCodec::Problem readBody(Reader& reader, Recording& recording, std::string& why)
{
    // The first frame is told as a difference from a default RecordedFrame, so the writer must
    // pass one as previous for it. Starting from anything else would shift every step and input
    // that follows.
    RecordedFrame previous;
    while (!reader.atEnd())
    {
        if (recording.ending)
        {
            why = "bytes after the run's end" + atByte(reader.at());
            return RecordingCodec::OutOfRange;
        }
        std::size_t start = reader.at();
        std::uint64_t head;
        bool tooLong;
        bool padded;
        if (!reader.number(head, tooLong, padded))
        {
            why = "it stops inside a frame" + atByte(reader.at());
            return RecordingCodec::Damaged;
        }
        if (tooLong)
        {
            why = "a frame's step out of range" + atByte(start);
            return RecordingCodec::OutOfRange;
        }
        if (padded)
        {
            why = "a record's head spelt too long" + atByte(start);
            return RecordingCodec::Damaged;
        }
        // Kind 0 is a frame with the input of the one before, 1 a frame with changes, 2 a check
        // and 3 the run's end. For frames the bits above hold the step's difference.
        unsigned kind = static_cast<unsigned>(head & 3);
        const std::uint32_t played = static_cast<std::uint32_t>(recording.frames.size());
        // The recorder takes a check after every CheckInterval-th frame before the next frame:
        // a frame in its place means the bytes from here are no part of the run. (A hero who
        // dies on that frame ends the recording before its check: the end may stand there.)
        if (kind <= 1 && isCheckMissing(recording))
        {
            why = "frame " + std::to_string(played + 1) + " comes without the check due after frame " +
                  std::to_string(played) + atByte(start);
            return RecordingCodec::Damaged;
        }
        if (kind <= 1)
        {
            std::int64_t step = static_cast<std::int64_t>(previous.stepMicros) + unzigzag(head >> 2);
            // Since steps are told as differences, a wrong one could lead below zero or beyond 32
            // bits; the sum is made in 64 bits so that this shows before the cast.
            if (step < 0 || step > static_cast<std::int64_t>(MaxU32))
            {
                why = "a frame's step out of range" + atByte(start);
                return RecordingCodec::OutOfRange;
            }
            // The copy carries over the focus and actions that did not change. The frame is
            // appended after its toggles are read, so one that breaks off never enters the
            // recording.
            RecordedFrame frame = previous;
            frame.stepMicros = static_cast<std::uint32_t>(step);
            if (kind == 1)
            {
                RecordingCodec::Problem problem = readToggles(reader, frame.input, why);
                if (problem != RecordingCodec::None)
                    return problem;
            }
            recording.frames.push_back(frame);
            previous = frame;
            continue;
        }
        // Checks and ends carry nothing above the two kind bits, so their head must be exactly 2
        // or 3; 6, for one, is refused.
        if (head != kind)
        {
            why = "a record of unknown kind" + atByte(start);
            return RecordingCodec::OutOfRange;
        }
        if (kind == 2)
        {
            StateCheck check;
            // The order must match the one check() writes; the bytes carry no names to tell a
            // swap.
            std::uint32_t* values[] = {&check.floor,       &check.kills,     &check.enemies,
                                       &check.projectiles, &check.hitPoints, &check.digest};
            RecordingCodec::Problem problem = readNumbers(reader, values, 6, "a check", why);
            if (problem != RecordingCodec::None)
                return problem;
            // Refuses a check between intervals as well as a second one after the same frame.
            if (!isCheckMissing(recording))
            {
                why = "a check out of place" + atByte(start);
                return RecordingCodec::OutOfRange;
            }
            recording.checks.emplace_back(played, check);
            continue;
        }
        RecordingEnd ending;
        std::uint32_t died = 0;
        std::uint32_t* values[] = {&died, &ending.floor, &ending.kills, &ending.frames};
        RecordingCodec::Problem problem = readNumbers(reader, values, 4, "the run's end", why);
        if (problem != RecordingCodec::None)
            return problem;
        // The end repeats the number of frames, so records lost or added on the way show here.
        // Floor 0 is refused too.
        if (died > 1 || ending.frames != recording.frames.size() || ending.floor == 0)
        {
            why = "the run's end does not fit its frames" + atByte(start);
            return RecordingCodec::OutOfRange;
        }
        ending.died = died == 1;
        recording.ending = ending;
    }
    // Bytes that run out between two records are no problem: the recording is then returned
    // without an ending.
    return RecordingCodec::None;
}
} // namespace

std::string RecordingCodec::gameVersion()
{
    return CW_VERSION;
}

// Writes the fields in the order readHeader() takes them. The version's length goes into one byte,
// and readHeader() accepts 1 to MaxVersionLength characters.
std::string RecordingCodec::header(const RecordingHeader& header)
{
    std::string out(Magic, MagicLength);
    out.push_back(static_cast<char>(Version));
    out.push_back(static_cast<char>(header.gameVersion.size()));
    out += header.gameVersion;
    out.push_back(static_cast<char>(header.heroClass));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((header.seed >> (8 * i)) & 0xff));
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((header.startedAt >> (8 * i)) & 0xff));
    return out;
}

std::string RecordingCodec::frame(const RecordedFrame& frame, const RecordedFrame& previous)
{
    std::string out;
    appendFrame(out, frame, previous);
    return out;
}

void RecordingCodec::appendFrame(std::string& out, const RecordedFrame& frame, const RecordedFrame& previous)
{
    std::int64_t difference = static_cast<std::int64_t>(frame.stepMicros) -
                              static_cast<std::int64_t>(previous.stepMicros);
    bool changed = frame.input != previous.input;
    // With steps of 16000 and then 16667 the difference is 667, zigzag makes it 1334, and two
    // shifts give 5336 for an unchanged input: the two bytes 0xD8 0x29. A step equal to the last,
    // with the same input, takes one byte of 0.
    putNumber(out, (zigzag(difference) << 2) | (changed ? 1u : 0u));
    if (!changed)
        return;
    InputFrame::ActionSet toggled = frame.input.actions ^ previous.input.actions;
    bool focusToggled = frame.input.focused != previous.input.focused;
    out.push_back(static_cast<char>(toggled.count() + (focusToggled ? 1 : 0)));
    // Goes up through the actions and puts the focus last, the rising order readToggles() asks
    // for.
    for (std::size_t action = 0; action < toggled.size(); ++action)
        if (toggled[action])
            out.push_back(static_cast<char>(action));
    if (focusToggled)
        out.push_back(static_cast<char>(FocusCode));
}

std::string RecordingCodec::check(const StateCheck& check)
{
    std::string out;
    // A bare 2, with nothing above the kind bits; ending() does the same with 3.
    putNumber(out, 2);
    for (std::uint32_t value :
         {check.floor, check.kills, check.enemies, check.projectiles, check.hitPoints, check.digest})
        putNumber(out, value);
    return out;
}

std::string RecordingCodec::ending(const RecordingEnd& ending)
{
    std::string out;
    putNumber(out, 3);
    for (std::uint32_t value : {ending.died ? 1u : 0u, ending.floor, ending.kills, ending.frames})
        putNumber(out, value);
    return out;
}

RecordingCodec::Problem RecordingCodec::decode(const std::string& bytes, const std::string& gameVersion,
                                     Recording& recording, std::string& why)
{
    // Drops whatever the caller's recording held. After a problem in the body it keeps the header
    // and the records read before it, so the returned code must be looked at before the recording
    // is used.
    recording = Recording();
    Reader reader(bytes);
    Problem problem = readHeader(reader, gameVersion, recording.header, why);
    if (problem == None)
        problem = readBody(reader, recording, why);
    return problem;
}

// Reads at most MaxHeaderLength bytes, 5 + 2 + 40 + 1 + 4 + 8 = 60, however long the run is. None
// therefore speaks for the header alone: damage further on shows when the whole is decoded.
RecordingCodec::Problem RecordingCodec::peek(const std::string& path, const std::string& gameVersion,
                                             RecordingHeader& header, std::string& why)
{
    std::string bytes;
    const PlayerFile::Reading reading = PlayerFile::at(path, MaxFileSize).readStart(bytes, MaxHeaderLength);
    if (reading != PlayerFile::Read)
    {
        why = reading == PlayerFile::NotAFile ? "not a file" : std::strerror(errno);
        return Unreadable;
    }
    Reader reader(bytes);
    return readHeader(reader, gameVersion, header, why);
}

RecordingCodec::Problem RecordingCodec::load(const std::string& path, const std::string& gameVersion,
                                   Recording& recording, std::string& why)
{
    std::string bytes;
    switch (PlayerFile::at(path, MaxFileSize).read(bytes))
    {
    case PlayerFile::Read:
        return decode(bytes, gameVersion, recording, why);
    case PlayerFile::NotAFile:
        why = "not a file";
        return Unreadable;
    case PlayerFile::TooLarge:
        why = "larger than any recording";
        return OutOfRange;
    case PlayerFile::Missing:
    case PlayerFile::Unreadable:
        break;
    }
    // errno is taken as the reading left it, so nothing that may set it can go between the switch
    // and this line.
    why = std::strerror(errno);
    return Unreadable;
}
