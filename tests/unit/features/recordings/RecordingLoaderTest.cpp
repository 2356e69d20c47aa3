// A recording read on a thread of its own: its outcome taken once it is read, and only once;
// a reading dropped for another never answers in its place.
#include "RecordingLoader.h"

#include "RecordingWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
const std::string Version = RecordingCodec::gameVersion();

class RecordingLoaderTest : public ::testing::Test
{
protected:
    // Writes a finished run of the class and seed, frames long, as the file name.
    std::string writeRun(const std::string& name, std::uint32_t seed, int frames)
    {
        std::ostringstream quiet;
        RecordingWriter writer("", quiet);
        writer.begin({Version, ARCHER, seed, 1700000000});
        for (int i = 0; i < frames; ++i)
        {
            writer.recordFrame(16667, InputFrame());
            if (writer.isCheckDue())
                writer.recordCheck(StateCheck{1, 0, 3, 0, 500, static_cast<std::uint32_t>(i)});
        }
        writer.finish(true, 1, 0);
        return write(name, writer.bytes());
    }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_home / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempFolder m_home{"cw-loader"};
    RecordingLoader m_loader;
};
} // namespace

TEST_F(RecordingLoaderTest, ARecordingReadIsTakenOnce)
{
    EXPECT_FALSE(m_loader.take()) << "nothing started";
    m_loader.start(writeRun("run.cwrun", 77, 200), Version);
    EXPECT_TRUE(m_loader.isBusy());
    m_loader.wait();
    std::optional<RecordingLoader::Outcome> outcome = m_loader.take();
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->problem, RecordingCodec::None) << outcome->why;
    EXPECT_EQ(outcome->recording.header.seed, 77u);
    EXPECT_EQ(outcome->recording.frames.size(), 200u);
    EXPECT_FALSE(m_loader.isBusy());
    EXPECT_FALSE(m_loader.take()) << "an outcome is given once";
}

TEST_F(RecordingLoaderTest, WhatCannotBePlayedComesBackWithItsProblem)
{
    const struct
    {
        const char* what;
        std::string path;
        RecordingCodec::Problem problem;
    } cases[] = {
        {"missing", m_home / "none.cwrun", RecordingCodec::Unreadable},
        {"not a recording", write("text.cwrun", "hello, world"), RecordingCodec::NotARecording},
        {"another version", writeRun("old.cwrun", 1, 10), RecordingCodec::OtherGame},
    };
    for (const auto& c : cases)
    {
        m_loader.start(c.path, c.problem == RecordingCodec::OtherGame ? "0.0.1" : Version);
        m_loader.wait();
        std::optional<RecordingLoader::Outcome> outcome = m_loader.take();
        ASSERT_TRUE(outcome) << c.what;
        EXPECT_EQ(outcome->problem, c.problem) << c.what << ": " << outcome->why;
        EXPECT_FALSE(outcome->why.empty()) << c.what;
    }
}

TEST_F(RecordingLoaderTest, AReadingDroppedNeverAnswersForTheNextOne)
{
    // A long run, so that the first reading may well be under way when it is dropped.
    m_loader.start(writeRun("long.cwrun", 1, 60 * 60 * 60), Version);
    m_loader.drop();
    EXPECT_FALSE(m_loader.isBusy());
    EXPECT_FALSE(m_loader.take());
    m_loader.start(writeRun("short.cwrun", 2, 60), Version);
    m_loader.wait();
    std::optional<RecordingLoader::Outcome> outcome = m_loader.take();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->recording.header.seed, 2u);
}
