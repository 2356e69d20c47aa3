#ifndef CAVERNWRIGHT_RECORDINGCODEC_H
#define CAVERNWRIGHT_RECORDINGCODEC_H

#include "Recording.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a recorded run. A recording is its header, then one record per frame, a check
// after every CheckInterval-th frame, and the run's end:
//   header   "CWRUN", the format version (1 byte), the game's version (1 byte of length, then
//            its characters), the class (1 byte), the seed (4 bytes, least significant
//            first), when the run began (8 bytes, least significant first: whole seconds
//            since 1970-01-01 UTC);
//   records  each starts with a base-128 number, the head, whose low 2 bits give its kind:
//     0, 1   a frame: the rest of the head is its step's difference from the step before
//            (zigzag: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...); kind 1 also changes the input:
//            1 byte of count, then the numbers of the actions that changed (GAME_ACTION, below
//            FrameActionCount: held or let go, or for the pause pressed anew or not),
//            ascending, with 255 for the focus. A frame with no change and a step within 16
//            microseconds of the one before costs a single byte;
//     2      a check (head 2): floor, kills, enemies, shots, hit points in hundredths and
//            the digest, six base-128 numbers;
//     3      the end (head 3): 1 if the hero died, 0 if the window was closed, then the
//            floor, the kills and the number of frames, base-128; nothing follows it.
// The first frame's step and actions are taken against a step of 0 and no action, with the
// focus. Format 1 stored keys where format 2 stores actions; this game reads format 2 only.
// Every number has one spelling, the shortest: a recording decodes to its bytes and no others.
// A recording that stops after a whole record, without its end, is a run that was cut (a
// crash, a kill); one that stops inside a record or its magic word is damaged, and so is one
// whose frames go on past a missing check, as bytes appended to a cut run would.
class RecordingCodec
{
public:
    // The version of the format that this game writes and reads.
    static constexpr std::uint8_t Version = 2;
    // A check follows every this many frames.
    static constexpr std::uint32_t CheckInterval = 60;
    // A larger file is not read. The game plays 60 frames a second, and its recorded runs take
    // 8.5 to 13.5 KB a minute (9 KB on average): ten hours of play take at most some 8 MB, and
    // this leaves twice that.
    static constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;
    // The code of the focus among the numbers of the actions that changed.
    static constexpr std::uint8_t FocusCode = 255;

    // What is wrong with a recording.
    enum Problem
    {
        None,
        Unreadable,    // missing, a folder, or not to be read
        NotARecording, // no recording of this game
        OtherFormat,   // of another format version (an older one stored keys)
        OtherGame,     // recorded by another version of the game
        Damaged,       // stops inside its header or a record, misses a check, or spells a
                       // number long
        OutOfRange     // a value no run can have
    };

    // This build's version of the game, as recordings name it.
    static std::string gameVersion();

    // The bytes of a header.
    static std::string header(const RecordingHeader& header);

    // The bytes of a frame that follows previous (for the first frame: a default RecordedFrame).
    static std::string frame(const RecordedFrame& frame, const RecordedFrame& previous);

    // Appends the bytes of frame to out, as frame() gives them: for a recorder, once a frame.
    static void appendFrame(std::string& out, const RecordedFrame& frame, const RecordedFrame& previous);

    // The bytes of a check.
    static std::string check(const StateCheck& check);

    // The bytes of the run's end.
    static std::string ending(const RecordingEnd& ending);

    // Reads a whole recording made by gameVersion into recording; on a problem, why says what and
    // where, in a few words.
    static Problem decode(const std::string& bytes, const std::string& gameVersion,
                          Recording& recording, std::string& why);

    // Reads only the header of the recording at path, as decode() reads it: whether it can be
    // played, without reading its frames.
    static Problem peek(const std::string& path, const std::string& gameVersion,
                        RecordingHeader& header, std::string& why);

    // Reads the recording at path as decode() does, bounded by MaxFileSize, without waiting
    // on a pipe or a device in its place.
    static Problem load(const std::string& path, const std::string& gameVersion, Recording& recording,
                        std::string& why);
};

#endif
