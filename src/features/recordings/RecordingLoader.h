#ifndef CAVERNWRIGHT_RECORDINGLOADER_H
#define CAVERNWRIGHT_RECORDINGLOADER_H

#include "Recording.h"
#include "RecordingCodec.h"

#include <future>
#include <optional>
#include <string>

// Reads a recording away from the game's frame. A best run's recording may hold hours of play,
// and the menu goes on drawing and taking keys while it is read: the reading runs on a thread
// of its own, and the game takes its outcome on its own thread, in a later frame, where it alone
// tells the player. The reading touches nothing but the file and its own outcome.
class RecordingLoader
{
public:
    // What a finished reading found: the recording when problem is None, else why not.
    struct Outcome
    {
        RecordingCodec::Problem problem = RecordingCodec::Unreadable;
        Recording recording;
        std::string why;
    };

    RecordingLoader() = default;
    RecordingLoader(const RecordingLoader&) = delete;
    RecordingLoader& operator=(const RecordingLoader&) = delete;

    // Waits for a reading still under way, so that none outlives the game.
    ~RecordingLoader();

    // Starts reading the recording at path, made by gameVersion, in place of any reading
    // started before, whose outcome is never taken.
    void start(const std::string& path, const std::string& gameVersion);

    // Whether a reading was started and its outcome not yet taken.
    bool isBusy() const { return m_reading.valid(); }

    // The outcome of the reading once it has finished, and only once; nothing while it reads or
    // when none was started. Never waits.
    std::optional<Outcome> take();

    // Waits until the reading under way has finished, for take() to answer.
    void wait() const;

    // Forgets the reading under way without waiting for it: its outcome is never taken.
    void drop();

private:
    std::future<Outcome> m_reading;
    // A reading dropped while it still ran; waited for before another one starts.
    std::future<Outcome> m_dropped;
};

#endif
