// A recording's bytes, as a player's disk or a download may hold them: nothing crashes the
// reader, a refusal says why, and a recording it takes is written back, with the codec's own
// header, frames, checks and end, as the very same bytes: every number has one spelling, and
// no byte is read past or left out.
#include "FuzzCheck.h"
#include "RecordingCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// The bytes the game would have written for recording.
std::string encode(const Recording& recording)
{
    std::string bytes = RecordingCodec::header(recording.header);
    RecordedFrame previous;
    std::size_t check = 0;
    for (std::size_t i = 0; i < recording.frames.size(); ++i)
    {
        const RecordedFrame frame = recording.frames[i];
        RecordingCodec::appendFrame(bytes, frame, previous);
        previous = frame;
        if (check < recording.checks.size() && recording.checks[check].first == i + 1)
            bytes += RecordingCodec::check(recording.checks[check++].second);
    }
    FUZZ_CHECK(check == recording.checks.size());
    if (recording.ending)
        bytes += RecordingCodec::ending(*recording.ending);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Recording recording;
    std::string why;
    const RecordingCodec::Problem problem =
        RecordingCodec::decode(bytes, RecordingCodec::gameVersion(), recording, why);
    if (problem != RecordingCodec::None)
    {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(recording.header.heroClass < HeroClassCount);
    // A check follows every CheckInterval-th frame, and nothing else.
    for (std::size_t i = 0; i < recording.checks.size(); ++i)
        FUZZ_CHECK(recording.checks[i].first == (i + 1) * RecordingCodec::CheckInterval);
    // Every interval that a frame follows has its check; the last may stand without one.
    const std::size_t intervals = recording.frames.size() / RecordingCodec::CheckInterval;
    const std::size_t followed =
        recording.frames.empty() ? 0 : (recording.frames.size() - 1) / RecordingCodec::CheckInterval;
    FUZZ_CHECK(recording.checks.size() <= intervals);
    FUZZ_CHECK(recording.checks.size() >= followed);
    if (recording.ending)
        FUZZ_CHECK(recording.ending->frames == recording.frames.size());
    FUZZ_CHECK(encode(recording) == bytes);
    return 0;
}
