#include "SettingsFile.h"

#include "Language.h"
#include "SafeFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>

namespace
{
const char FileName[] = "settings.txt";
const char TemporaryName[] = "settings.txt.new";

// A settings file is a few lines; anything much longer is not one.
constexpr std::size_t MaxFileSize = 4096;

bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}

} // namespace

SettingsFile::SettingsFile(std::string folder, std::ostream& complaints)
    : m_folder(std::move(folder)), m_complaints(complaints)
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
    return m_folder + "/" + FileName;
}

PlayerSettings SettingsFile::load()
{
    PlayerSettings settings;
    if (m_folder.empty())
        return settings;
    std::string text;
    switch (SafeFile::readAll(filePath(), MaxFileSize, text))
    {
    case SafeFile::Read:
        break;
    case SafeFile::Missing:
        // No file, or no folder to hold one: nothing was kept.
        return settings;
    case SafeFile::Unreadable:
        setAside(Language::tr("ilegivel: %s", {std::strerror(errno)}));
        return settings;
    case SafeFile::NotAFile:
        setAside(Language::tr("ilegivel: %s", {std::strerror(EISDIR)}));
        return settings;
    case SafeFile::TooLarge:
        setAside(Language::tr("grande demais"));
        return settings;
    }
    PlayerSettings::Reading reading = PlayerSettings::parse(text, settings);
    if (reading.verdict != PlayerSettings::Reading::Trusted)
    {
        setAside(reading.why);
        return settings;
    }
    for (const std::string& line : reading.unknownLines)
        m_complaints << Language::tr("Cavernwright: linha desconhecida ignorada em %s: \"%s\"",
                                     {filePath(), line})
                     << std::endl;
    return settings;
}

bool SettingsFile::save(const PlayerSettings& settings)
{
    if (!m_folder.empty() && SafeFile::makeFolder(m_folder) &&
        SafeFile::replace(m_folder, FileName, TemporaryName, settings.format()))
        return true;
    if (!m_complainedOfSaving)
    {
        m_complainedOfSaving = true;
        const std::string why = std::strerror(errno);
        if (m_folder.empty())
            m_complaints << Language::tr("Cavernwright: nem XDG_CONFIG_HOME nem HOME indicam uma "
                                         "pasta absoluta; as preferencias desta sessao nao serao "
                                         "lembradas")
                         << std::endl;
        else
            m_complaints << Language::tr("Cavernwright: nao foi possivel guardar as preferencias "
                                         "em %s (%s); esta sessao nao as lembrara",
                                         {filePath(), why})
                         << std::endl;
    }
    return false;
}

void SettingsFile::setAside(const std::string& why)
{
    const std::string file = filePath();
    m_complaints << Language::tr("Cavernwright: arquivo de preferencias nao confiavel (%s): %s",
                                 {why, file});
    // A file set aside before is never replaced: it may be the one the player wants back.
    std::string aside;
    for (int number = 1; number <= 9 && aside.empty(); ++number)
    {
        std::string name = file + ".bad" + (number == 1 ? "" : std::to_string(number));
        struct stat status;
        if (::lstat(name.c_str(), &status) != 0 && errno == ENOENT)
            aside = name;
    }
    if (aside.empty())
        m_complaints << Language::tr(" nao foi lido nem guardado a parte, pois ja ha muitos "
                                     "guardados");
    else if (::rename(file.c_str(), aside.c_str()) != 0)
        m_complaints << Language::tr(" nao foi lido nem guardado a parte (%s)",
                                     {std::strerror(errno)});
    else
        m_complaints << Language::tr(" guardado a parte como %s", {aside});
    m_complaints << Language::tr("; a sessao comeca com as preferencias padrao") << std::endl;
}

