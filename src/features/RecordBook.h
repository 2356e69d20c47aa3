#ifndef CAVERNWRIGHT_RECORDBOOK_H
#define CAVERNWRIGHT_RECORDBOOK_H

#include "HeroClasses.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

// One finished run, as the records keep it.
struct RunRecord
{
    // The deepest floor reached; the first floor is 1.
    int floor;
    // Enemies killed in the whole run.
    int kills;
    // The day the run ended, in UTC, as "2026-12-15".
    std::string date;
    // The seed the run was played on.
    std::uint32_t seed;

    // Whether this run ranks above other: deeper, or as deep with more enemies killed. A run
    // that only equals the other does not.
    bool beats(const RunRecord& other) const;

    bool operator==(const RunRecord& other) const;
    bool operator!=(const RunRecord& other) const { return !(*this == other); }
};

// Each class's best run, kept in a small text file for the player's later sessions.
//
// The file is read once when the book is opened and written only when a run ends, and never
// so that a crash or a kill at any moment can tear it or lose what it held: the new text goes
// to a temporary file of the same folder, is flushed to the disk and renamed over the old
// file, and the folder is flushed too. Games running at once take turns through a lock file
// and merge what the others wrote before writing. A file that cannot be trusted is said so on
// standard error, set aside once under the name records.txt.bad and not read; a folder that
// cannot be made or written costs the records only. Nothing here writes to standard output.
class RecordBook
{
public:
    // As many as the classes of the class table.
    static constexpr std::size_t ClassCount = std::size(HeroClasses);

    // The best run of each class, indexed by HERO_CLASS; empty for a class never played.
    using Records = std::array<std::optional<RunRecord>, ClassCount>;

    // The records file, in the records folder.
    static constexpr const char* FileName = "records.txt";
    // Appended to the file's name when an untrusted file is set aside.
    static constexpr const char* SetAsideSuffix = ".bad";
    // The version on the file's first line.
    static constexpr int FormatVersion = 1;
    // A larger file is not read at all: six records take a few hundred bytes.
    static constexpr std::size_t MaxFileSize = 64 * 1024;
    // The largest floor or kill count a record may hold.
    static constexpr int MaxCount = 999999999;

    // The records folder for the given values of XDG_DATA_HOME and HOME (null when unset):
    // $XDG_DATA_HOME/cavernwright when that is an absolute path, else
    // $HOME/.local/share/cavernwright when HOME is; empty when neither is.
    static std::string folderFor(const char* xdgDataHome, const char* home);

    // The records folder of this process's environment.
    static std::string folderFromEnvironment();

    // The UTC day of a moment, as a record's date ("2026-12-15").
    static std::string dateOf(std::time_t when);

    // The text of a records file holding the given records.
    static std::string format(const Records& records);

    // The records in the text of a records file, or nothing when the text cannot be trusted
    // (then why says what is wrong with it, in one short phrase).
    static std::optional<Records> parse(const std::string& text, std::string& why);

    // Opens the records kept in folder (empty: nowhere, the records last for this session
    // only). Complaints go to the given stream, standard error for the game.
    explicit RecordBook(const std::string& folder, std::ostream& complaints = std::cerr);

    // The best run of a class known to this session: read at start, merged from the file at
    // each end of a run, or played in this session.
    const std::optional<RunRecord>& best(HERO_CLASS heroClass) const;

    // Every class's best run, as best() gives them.
    const Records& records() const;

    // Ends a run: whether it beats the class's best (the session's, merged with what the file
    // holds by now), and stores the best of every class, the file's and the session's. When
    // the file cannot be written the session's best still takes the run.
    bool submit(HERO_CLASS heroClass, const RunRecord& run);

    // The records folder; empty when there is none.
    const std::string& folder() const;

    // The records file's path; empty when there is no folder.
    std::string filePath() const;

private:
    // What reading the file found.
    enum ReadOutcome
    {
        NoFile,
        Trusted,
        Untrusted
    };

    // Reads the file into records, bounded by MaxFileSize; why says what is wrong with it.
    ReadOutcome readFile(Records& records, std::string& why) const;

    // Reads the file at start and keeps its records; an untrusted file is set aside if
    // mayRename, under the lock.
    void load();

    // Says on the complaints stream that the file is untrusted, and sets it aside if allowed
    // and its set-aside name is still free; at start the session then has no records, at the
    // end of a run its own replace the file.
    void setAside(const std::string& why, bool mayRename, bool atStart);

    // Creates the folder and its missing parents; the new ones only the player may enter.
    bool makeFolder();

    // Writes records to the temporary file, flushes it, renames it over the file and flushes
    // the folder.
    bool writeFile(const Records& records);

    // Says once per session why the records are not stored, with the system's reason.
    void complainOnce(const std::string& what, int error);

    std::string m_folder;
    std::ostream& m_complaints;
    Records m_best;
    bool m_complained;
};

#endif
