#ifndef CAVERNWRIGHT_RECORDINGWRITER_H
#define CAVERNWRIGHT_RECORDINGWRITER_H

#include "FileHandle.h"
#include "PlayerFile.h"
#include "Recording.h"
#include "RecordingLoader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// Records every run as it is played, so that it can be watched again and checked: the last run
// goes to last.cwrun in the runs folder as it goes, in whole frames, written out at least once
// a second of play and at the end, so that a crash or a kill leaves a recording that plays to
// the cut; a run that sets its class's best run is then kept as best-<class word>.cwrun, read
// and replaced as every player's file is (PlayerFile). Two games at once do not write over each
// other's last run: the second keeps its run in memory only.
class RecordingWriter
{
public:
    // The file of the last run, in the runs folder.
    static constexpr const char* LastRunName = "last.cwrun";

    // The file of a class's best run's recording, in the runs folder.
    static std::string bestRunName(HERO_CLASS heroClass);

    // The path of heroClass's best run's recording, empty without a folder.
    std::string bestRunPath(HERO_CLASS heroClass) const;

    // What became of the reading of a best run's recording.
    enum class Loading
    {
        None,    // none was started, or its outcome was taken
        Reading, // still under way
        Loaded,  // read, and it can be played
        Spoiled  // its frames cannot be played: told to complaints, and watchable() says so
    };

    // Starts reading heroClass's best run's recording away from the game's frame; false when it
    // cannot be watched, or while another is being read.
    bool startLoadingBestRun(HERO_CLASS heroClass);

    // The best run's recording whose reading was started, into recording once it is Loaded;
    // each outcome but Reading is given once. Never waits.
    Loading takeLoadedBestRun(Recording& recording);

    // Waits until the reading under way has finished: for tests, and for what must not run
    // beside it.
    void waitForBestRun() const { m_loader.wait(); }

    // Whether heroClass's best run's recording is kept.
    bool hasBestRun(HERO_CLASS heroClass) const;

    // Whether heroClass's best run's recording can be watched, or why not. Only its header is
    // read, once, until a run ends or its frames turn out spoiled when it is loaded.
    Watchable watchable(HERO_CLASS heroClass) const;

    // Records into folder (empty: in memory only); a folder or file that cannot be written is
    // told once to complaints, and the run is still recorded in memory.
    RecordingWriter(const std::string& folder, std::ostream& complaints);

    // A run begins: a new recording with header, in place of the last run. A best run's
    // recording still being read is forgotten.
    void begin(const RecordingHeader& header);

    // The next frame of the run, if one is recorded: its step before the cap, and the focus
    // and the actions the rules read.
    void recordFrame(std::int64_t stepMicros, const InputFrame& input);

    // Whether a check of the run's state is due after the frame just recorded.
    bool isCheckDue() const;

    // The check taken after the frame just recorded.
    void recordCheck(const StateCheck& check);

    // The run's end: the recording is complete and written out.
    void finish(bool died, int floor, int kills);

    // Keeps the finished run as heroClass's best run's recording. False when it could not be kept.
    bool keepAsBest(HERO_CLASS heroClass);

    // Whether a run is being recorded.
    bool isRecording() const { return m_recording; }

    // The recording so far, or the last one complete.
    const std::string& bytes() const { return m_bytes; }

    // The frames recorded in the current or last run.
    std::uint32_t frames() const { return m_frames; }

private:
    // The recording called name in the runs folder, as a player's file.
    PlayerFile fileOf(const std::string& name) const;

    // Opens the last run's file, unless another game holds it.
    void openLastRun();

    // Writes out what the file does not hold yet.
    void writeOut();

    // Tells complaints why the recording is not kept, once a session.
    void complain(const std::string& what);

    std::string m_folder;
    std::ostream& m_complaints;
    FileHandle m_file;
    std::string m_bytes;
    std::size_t m_written = 0;
    RecordedFrame m_previous;
    std::uint32_t m_frames = 0;
    std::uint64_t m_unwrittenMicros = 0;
    bool m_recording = false;
    bool m_complained = false;
    // What each class's best run's recording was found to be, until a run may replace it.
    mutable std::array<std::optional<Watchable>, HeroClassCount> m_watchable;
    RecordingLoader m_loader;
    // The class whose best run's recording m_loader reads.
    HERO_CLASS m_loading = WARRIOR;
};

#endif
