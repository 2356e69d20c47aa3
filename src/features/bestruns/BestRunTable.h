#ifndef CAVERNWRIGHT_BESTRUNTABLE_H
#define CAVERNWRIGHT_BESTRUNTABLE_H

#include "BestRunFile.h"
#include "BestRun.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

// Each class's best run, kept for the player's later sessions in the best-run file of a folder
// (BestRunFile, in BestRunText's text), and the rule by which the runs of games played at
// once are merged: at each end of a run, the best of every class from either side, the
// file's on a tie.
//
// The file is read once when the table is opened and written only when a run ends. A file that
// cannot be trusted is said so on the complaints stream, set aside (records.txt.bad, or the
// next free name) and not read; one that cannot be set aside is neither read nor written
// over, and the session's best runs wait unsaved. A folder that cannot be made or written, or
// whose lock another game holds, costs the best runs only: the session keeps its best runs,
// knows which of them are not saved, and says why once; the next end of a run that can write
// saves them, merged with what other games wrote meanwhile. Nothing here writes to standard
// output.
class BestRunTable
{
public:
    // As many as the classes of the class table.
    static constexpr std::size_t ClassCount = BestRunClassCount;

    // Opens the best runs kept in folder (empty: nowhere, the best runs last for this session
    // only). Complaints go to the given stream, standard error for the game.
    explicit BestRunTable(const std::string& folder, std::ostream& complaints = std::cerr);

    // The best run of a class known to this session: read at start, merged from the file at
    // each end of a run, or played in this session.
    const std::optional<BestRun>& best(HERO_CLASS heroClass) const;

    // Every class's best run, as best() gives them.
    const BestRuns& bestRuns() const;

    // Whether the class's best run is in the file (true for a class never played). Only a run
    // of this session that could not be written is not.
    bool isSaved(HERO_CLASS heroClass) const;

    // Ends a run: whether it beats the class's best (the session's, merged with what the file
    // holds by now), and stores the best of every class, the file's and the session's. When
    // the file cannot be written the session's best still takes the run, unsaved.
    bool submit(HERO_CLASS heroClass, const BestRun& run);

    // The data folder; empty when there is none.
    const std::string& folder() const;

    // The best-run file's path; empty when there is no folder.
    std::string filePath() const;

    // The best-run file; null when there is no folder.
    const BestRunFile* file() const { return m_file.get(); }

private:
    // Reads the file at start and keeps its best runs; an untrusted file is set aside if the
    // lock is taken.
    void load();

    // Says on the complaints stream that the file is untrusted, and sets it aside if allowed;
    // at start the session then has no best runs, at the end of a run its own replace the
    // file. Whether the file is out of the way.
    bool setAside(const std::string& why, bool mayRename, bool atStart);

    // Says once per session why the best runs are not stored, with the system's reason.
    void complainOnce(const std::string& what, int error);

    // Stores the best of every class from the file (locked, and read into onDisk) and the
    // session; returns whether the run beat its class's best.
    bool merge(HERO_CLASS heroClass, const BestRun& run, const BestRuns& onDisk);

    std::string m_folder;
    std::unique_ptr<BestRunFile> m_file;
    std::ostream& m_complaints;
    BestRuns m_best;
    // Per class, whether its best run is one of this session's that is not in the file.
    std::array<bool, ClassCount> m_unsaved;
    bool m_complained;
    // Whether the session said that an untrusted file stays in place, which it says once.
    bool m_toldUntrustedKept;
};

#endif
