// The recorder of the runs being played: the last run on disk at least every second of play and
// whole at its end, a best run kept beside it, and a folder that cannot be written.
#include "RecordingWriter.h"

#include "RecordingCodec.h"

#include "FileText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
const std::string Version = RecordingCodec::gameVersion();

// A recorder writing into a folder of the test's own.
class RecordingWriterTest : public ::testing::Test
{
protected:
    std::string onDisk(const std::string& name) const { return contentsOf(m_folder + "/" + name); }

    RecordingHeader header() const
    {
        RecordingHeader h;
        h.gameVersion = Version;
        h.heroClass = MAGE;
        h.seed = 42;
        return h;
    }

    TempFolder m_home{"cw-runs"};
    std::string m_folder = m_home / "runs";
    std::ostringstream m_complaints;
};
} // namespace

TEST_F(RecordingWriterTest, TheLastRunIsOnDiskAtLeastEverySecondOfPlayAndWholeAtItsEnd)
{
    RecordingWriter recorder(m_folder, m_complaints);
    recorder.begin(header());
    EXPECT_EQ(onDisk(RecordingWriter::LastRunName), recorder.bytes()) << "the header at once";
    const std::size_t headerSize = recorder.bytes().size();

    for (int i = 0; i < 59; ++i)
        recorder.recordFrame(16667, InputFrame());
    EXPECT_EQ(onDisk(RecordingWriter::LastRunName).size(), headerSize) << "under a second";
    recorder.recordFrame(16667, InputFrame());
    EXPECT_EQ(onDisk(RecordingWriter::LastRunName), recorder.bytes()) << "a second of play";
    ASSERT_TRUE(recorder.isCheckDue());
    recorder.recordCheck(StateCheck{1, 0, 3, 0, 500, 77});

    // What a kill leaves: whole frames, read as a run that was cut.
    recorder.recordFrame(-5, InputFrame()); // a clock that went back plays as no time
    Recording recording;
    std::string why;
    ASSERT_EQ(RecordingCodec::decode(onDisk(RecordingWriter::LastRunName), Version, recording, why),
              RecordingCodec::None)
        << why;
    EXPECT_EQ(recording.frames.size(), 60u);
    EXPECT_FALSE(recording.ending);

    recorder.finish(true, 1, 0);
    ASSERT_EQ(RecordingCodec::decode(onDisk(RecordingWriter::LastRunName), Version, recording, why),
              RecordingCodec::None)
        << why;
    ASSERT_TRUE(recording.ending);
    EXPECT_EQ(recording.ending->frames, 61u);
    EXPECT_EQ(recording.frames.back().stepMicros, 0u);
    EXPECT_TRUE(m_complaints.str().empty()) << m_complaints.str();
}

TEST_F(RecordingWriterTest, ARecordRunIsKeptBesideTheLastAndASecondGameDoesNotWriteOverTheFirst)
{
    RecordingWriter first(m_folder, m_complaints);
    RecordingWriter second(m_folder, m_complaints);
    first.begin(header());
    second.begin(header());
    for (int i = 0; i < 120; ++i)
    {
        first.recordFrame(16667, InputFrame());
        second.recordFrame(20000, InputFrame());
        // The check after the last frame is taken once the frame is on disk.
        if (first.isCheckDue() && i + 1 < 120)
            first.recordCheck(StateCheck{1, 0, 3, 0, 500, static_cast<std::uint32_t>(i)});
    }
    EXPECT_EQ(onDisk(RecordingWriter::LastRunName), first.bytes());
    ASSERT_TRUE(first.isCheckDue());
    first.recordCheck(StateCheck{1, 0, 3, 0, 500, 120});
    first.finish(true, 3, 20);
    EXPECT_TRUE(first.keepAsBest(MAGE));
    EXPECT_EQ(onDisk(RecordingWriter::bestRunName(MAGE)), first.bytes());
    EXPECT_TRUE(second.hasBestRun(MAGE));
    EXPECT_FALSE(second.hasBestRun(WARRIOR));
    Recording recording;
    ASSERT_TRUE(second.startLoadingBestRun(MAGE));
    EXPECT_FALSE(second.startLoadingBestRun(MAGE)) << "one reading at a time";
    second.waitForBestRun();
    ASSERT_EQ(second.takeLoadedBestRun(recording), RecordingWriter::Loading::Loaded);
    EXPECT_EQ(second.takeLoadedBestRun(recording), RecordingWriter::Loading::None) << "given once";
    EXPECT_EQ(recording.ending->kills, 20u);
    EXPECT_TRUE(m_complaints.str().empty()) << m_complaints.str();
}

TEST_F(RecordingWriterTest, AFolderThatCannotBeWrittenCostsOnlyTheFileOnce)
{
    // A file where the folder should be.
    std::ofstream(std::filesystem::path(m_folder)) << "not a folder";
    RecordingWriter recorder(m_folder, m_complaints);
    recorder.begin(header());
    recorder.recordFrame(16667, InputFrame());
    recorder.finish(false, 1, 0);
    EXPECT_FALSE(recorder.keepAsBest(MAGE));
    recorder.begin(header());
    EXPECT_FALSE(recorder.bytes().empty()) << "still recorded in memory";
    const std::string told = m_complaints.str();
    EXPECT_NE(told.find("não foi gravada"), std::string::npos) << told;
    EXPECT_EQ(told.find("não foi gravada"), told.rfind("não foi gravada")) << "told once";
}
