/*
 * Reads the player's settings at the start of a session and writes them back on request, telling
 * failures on the stream it was given. load hands the file's text to PlayerSettings::parse, and a
 * file or text that cannot be trusted goes through setAside. If that file could not be moved, a
 * flag makes each later save return false without writing, so load must come before the first
 * save. A second flag keeps complaints about saving to one a session.
 */
#include "SettingsFile.h"

#include "Language.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace
{
const char FileName[] = "settings.txt";

// A settings file is a few lines; anything much longer is not one.
constexpr std::size_t MaxFileSize = 4096;

bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}

} // namespace

// m_file is built from m_folder, since the parameter has already been moved from. This relies on
// m_folder being declared before m_file in the class, as members are initialised in that order.
SettingsFile::SettingsFile(std::string folder, std::ostream& complaints)
    : m_folder(std::move(folder)), m_file(m_folder, FileName, MaxFileSize), m_complaints(complaints)
{
}

std::string SettingsFile::folderFor(const char* xdgConfigHome, const char* home)
{
    // The XDG base directories: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (isAbsolute(xdgConfigHome))
        return std::string(xdgConfigHome) + "/cavernwright";
    if (isAbsolute(home))
        return std::string(home) + "/.config/cavernwright";
    return "";
}

std::string SettingsFile::filePath() const
{
    return m_file.path();
}

PlayerSettings SettingsFile::load()
{
    PlayerSettings settings;
    if (m_folder.empty())
        return settings;
    std::string text;
    const PlayerFile::Reading read = m_file.read(text);
    // No file, or no folder to hold one: nothing was kept.
    if (read == PlayerFile::Missing)
        return settings;
    if (read != PlayerFile::Read)
    {
        // errno is taken right after the failed read, before any output can change it.
        setAside(PlayerFile::whyRefused(read, errno));
        return settings;
    }
    PlayerSettings::Reading reading = PlayerSettings::parse(text, settings);
    if (reading.verdict != PlayerSettings::Reading::Trusted)
    {
        setAside(reading.why);
        // parse fills settings only from a trusted text, so these are still the defaults.
        return settings;
    }
    for (const std::string& line : reading.unknownLines)
        m_complaints << Language::tr("Cavernwright: linha desconhecida ignorada em %s: \"%s\"",
                                     {filePath(), line})
                     << std::endl;
    for (const PlayerSettings::Reading::IgnoredLine& ignored : reading.ignoredKeyLines)
        m_complaints << Language::tr("Cavernwright: linha de teclas ignorada em %s: \"%s\" (%s)",
                                     {filePath(), ignored.line, ignored.why})
                     << std::endl;
    return settings;
}

bool SettingsFile::save(const PlayerSettings& settings)
{
    // setAside has already told the player that nothing will be remembered, so no complaint is
    // made here.
    if (m_keepsUntrustedFile)
        return false;
    if (!m_folder.empty() && m_file.write(settings.format()))
        return true;
    if (!m_complainedOfSaving)
    {
        m_complainedOfSaving = true;
        // The reason is copied before anything is printed, because output may change errno. It is
        // used only when there is a folder, as otherwise no write was tried.
        const std::string why = std::strerror(errno);
        if (m_folder.empty())
            m_complaints << Language::tr("Cavernwright: nem XDG_CONFIG_HOME nem HOME indicam uma "
                                         "pasta absoluta; as preferências desta sessão não serão "
                                         "lembradas")
                         << std::endl;
        else
            m_complaints << Language::tr("Cavernwright: não foi possível guardar as preferências "
                                         "em %s (%s); esta sessão não as lembrará",
                                         {filePath(), why})
                         << std::endl;
    }
    return false;
}

void SettingsFile::setAside(const std::string& why)
{
    // The move comes first because its outcome decides how the message goes on. The line is ended
    // only at the bottom, so that the whole complaint stays one line.
    const PlayerFile::Aside aside = m_file.setAside();
    m_complaints << Language::tr("Cavernwright: arquivo de preferências não confiável (%s): %s",
                                 {why, filePath()})
                 << " " << m_file.told(aside)
                 << Language::tr("; a sessão começa com as preferências padrão");
    if (aside.outcome != PlayerFile::Aside::Moved)
    {
        // Said here, once: saving would write over the file left in place.
        m_keepsUntrustedFile = true;
        m_complainedOfSaving = true;
        m_complaints << Language::tr(" e não as lembrará");
    }
    m_complaints << std::endl;
}
