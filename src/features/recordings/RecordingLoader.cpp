#include "RecordingLoader.h"

#include <chrono>
#include <utility>

RecordingLoader::~RecordingLoader()
{
    drop();
    if (m_dropped.valid())
        m_dropped.wait();
}

void RecordingLoader::start(const std::string& path, const std::string& gameVersion)
{
    drop();
    // At most one reading runs besides the game: an older one dropped still running is waited
    // for here, which a player pressing keys cannot make happen more than once a reading.
    if (m_dropped.valid())
        m_dropped.wait();
    m_dropped = std::future<Outcome>();
    m_reading = std::async(std::launch::async,
                           [path, gameVersion]
                           {
                               Outcome outcome;
                               outcome.problem = RecordingCodec::load(
                                   path, gameVersion, outcome.recording, outcome.why);
                               return outcome;
                           });
}

std::optional<RecordingLoader::Outcome> RecordingLoader::take()
{
    if (!m_reading.valid() ||
        m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    return m_reading.get();
}

void RecordingLoader::wait() const
{
    if (m_reading.valid())
        m_reading.wait();
}

void RecordingLoader::drop()
{
    if (!m_reading.valid())
        return;
    if (m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        m_reading = std::future<Outcome>();
    else
    {
        if (m_dropped.valid())
            m_dropped.wait();
        m_dropped = std::move(m_reading);
    }
}
