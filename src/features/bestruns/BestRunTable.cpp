/*
 * Keeps the session's best runs in m_best and brings them together with the file's. The
 * constructor reads the file through load(); after that each submit() takes the lock, reads the
 * file again, merges both sides with the new run, writes the result and unlocks. m_unsaved follows
 * m_best class by class, so that a best run that missed the file is known and goes out with a
 * later write. Trouble with the file ends up as a line on m_complaints and never stops the
 * session.
 */
#include "BestRunTable.h"

#include "Language.h"

#include <cerrno>
#include <cstring>

// The stream is kept by reference and must outlive the table. load() needs every member set, so it
// runs in the body.
BestRunTable::BestRunTable(const std::string& folder, std::ostream& complaints)
    : m_folder(folder), m_file(folder.empty() ? nullptr : std::make_unique<BestRunFile>(folder)),
      m_complaints(complaints), m_best(), m_unsaved(), m_complained(false),
      m_toldUntrustedKept(false)
{
    load();
}

// The reference is to the table's own slot, so a later submit() can change what it shows.
// heroClass is used as an index unchecked and must be below ClassCount.
const std::optional<BestRun>& BestRunTable::best(HERO_CLASS heroClass) const
{
    return m_best[heroClass];
}

const BestRuns& BestRunTable::bestRuns() const
{
    return m_best;
}

bool BestRunTable::isSaved(HERO_CLASS heroClass) const
{
    return !m_unsaved[heroClass];
}

const std::string& BestRunTable::folder() const
{
    return m_folder;
}

std::string BestRunTable::filePath() const
{
    return m_file ? m_file->path() : std::string();
}

void BestRunTable::load()
{
    if (!m_file)
    {
        m_complaints << Language::tr("Cavernwright: nem XDG_DATA_HOME nem HOME indicam uma pasta "
                                     "absoluta; os recordes desta sessão não serão guardados")
                     << std::endl;
        m_complained = true;
        return;
    }
    std::string why;
    // This first read goes without the lock, so a good or missing file costs no wait at the start.
    // read() leaves m_best empty unless the file is trusted.
    if (m_file->read(m_best, why) != BestRunFile::Untrusted)
        return;
    // Set aside only under the lock, and only the file that is still untrusted there: another
    // game may have replaced it meanwhile.
    if (!m_file->tryLock())
    {
        setAside(why, false, true);
        return;
    }
    BestRuns again;
    // NoFile here means the file went away between the two reads; the session then starts empty
    // with nothing to complain of. An untrusted file is told with the reason of this second read.
    switch (m_file->read(again, why))
    {
    case BestRunFile::NoFile:
        break;
    case BestRunFile::Trusted:
        m_best = again;
        break;
    case BestRunFile::Untrusted:
        setAside(why, true, true);
        break;
    }
    m_file->unlock();
}

bool BestRunTable::setAside(const std::string& why, bool mayRename, bool atStart)
{
    const std::string start =
        Language::tr("Cavernwright: arquivo de recordes não confiável (%s): %s",
                     {why, filePath()}) +
        " ";
    if (!mayRename)
    {
        m_complaints << start
                     << Language::tr("não foi lido nem guardado à parte; a sessão começa sem "
                                     "recordes")
                     << std::endl;
        return false;
    }
    const PlayerFile::Aside aside = m_file->setAside();
    const bool moved = aside.outcome == PlayerFile::Aside::Moved;
    // A file that cannot be moved is met again at every end of a run; after the first telling the
    // later failures are silent. A move that succeeds is told even then.
    if (!moved && m_toldUntrustedKept)
        return false;
    m_toldUntrustedKept = m_toldUntrustedKept || !moved;
    m_complaints << start << m_file->playerFile().told(aside) << "; ";
    if (atStart)
        m_complaints << Language::tr("a sessão começa sem recordes");
    else if (moved)
        m_complaints << Language::tr("os recordes desta sessão tomam o seu lugar");
    else
        m_complaints << Language::tr("os recordes desta sessão não são guardados por cima dele");
    m_complaints << std::endl;
    return moved;
}

// Folder, lock and write failures share the one flag, so only the first of them is told. The error
// comes as a number because building the message may change errno.
void BestRunTable::complainOnce(const std::string& what, int error)
{
    if (m_complained)
        return;
    m_complained = true;
    m_complaints << Language::tr("Cavernwright: os recordes não serão guardados em %s (%s: %s); o "
                                 "jogo continua",
                                 {m_folder, what, std::strerror(error)})
                 << std::endl;
}

bool BestRunTable::merge(HERO_CLASS heroClass, const BestRun& run, const BestRuns& onDisk)
{
    // The best of every class, from either side; on a tie the file's, which was first.
    for (std::size_t i = 0; i < ClassCount; ++i)
    {
        // The file's runs go in before the new run is judged, so a run that beats the session's
        // best but not another game's is no record. A class taken from the file is saved by that
        // alone. An empty onDisk changes nothing here, and earlier unsaved marks stay.
        if (onDisk[i] && (!m_best[i] || !m_best[i]->beats(*onDisk[i])))
        {
            m_best[i] = onDisk[i];
            m_unsaved[i] = false;
        }
    }
    const bool isBest = !m_best[heroClass] || run.beats(*m_best[heroClass]);
    if (isBest)
    {
        m_best[heroClass] = run;
        m_unsaved[heroClass] = true;
    }
    return isBest;
}

// Each step that fails turns writable off and the later file steps are skipped, but the merge runs
// regardless. The result tells only whether the run is a best one; isSaved() tells whether it was
// stored.
bool BestRunTable::submit(HERO_CLASS heroClass, const BestRun& run)
{
    BestRuns onDisk;
    bool writable = m_file != nullptr;
    if (writable && !m_file->makeFolder())
    {
        const int error = errno;
        complainOnce(Language::tr("não foi possível criar a pasta"), error);
        writable = false;
    }
    // A lock held by another game costs this run its place in the file, not a frame: the
    // records it leaves are merged at the next end of a run.
    if (writable && !m_file->tryLock())
    {
        const int error = errno;
        complainOnce(Language::tr("não foi possível trancar a pasta"), error);
        writable = false;
    }
    std::string why;
    if (writable && m_file->read(onDisk, why) == BestRunFile::Untrusted)
    {
        // A file that stays in place is the player's to look at, not ours to replace.
        writable = setAside(why, true, false);
        onDisk = BestRuns();
    }

    const bool isBest = merge(heroClass, run, onDisk);
    // When the file already holds the same best runs there is nothing to write, and they count as
    // saved too. After a file was set aside onDisk is empty while m_best has at least this run, so
    // a new file is written.
    if (writable && (m_best == onDisk || m_file->write(m_best)))
        m_unsaved.fill(false);
    else if (writable)
    {
        const int error = errno;
        complainOnce(Language::tr("não foi possível escrever %s", {filePath()}), error);
    }
    // The lock is held from before the read until after the write, so no other game's record can
    // slip in between and be overwritten.
    if (m_file)
        m_file->unlock();
    return isBest;
}
