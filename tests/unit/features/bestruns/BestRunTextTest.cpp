// The text of a best-run file: read back as written, by hand or with CR LF line ends, and every
// other text, random or a good file spoiled, read within the limits or refused with a reason.
#include "BestRunText.h"

#include "BestRunTable.h"

#include "BestRunSamples.h"
#include "FileText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(BestRunText, ReadsWhatItWritesAndAFileWrittenByHand)
{
    BestRuns none;
    BestRuns full;
    for (std::size_t i = 0; i < BestRunTable::ClassCount; ++i)
        full[i] = run(int(i) + 1, int(i) * 3, std::uint32_t(i) * 1000);
    full[0] = run(BestRunText::MaxCount, BestRunText::MaxCount, UINT32_MAX, "9999-12-31");
    full[1] = run(1, 0, 0, "1970-01-01");
    BestRuns some;
    some[THIEF] = run(12, 340, 99, "2028-02-29");

    for (const BestRuns& records : {none, full, some})
    {
        const std::string text = BestRunText::format(records);
        std::string why;
        std::optional<BestRuns> read = BestRunText::parse(text, why);
        ASSERT_TRUE(read) << why << "\n" << text;
        EXPECT_TRUE(*read == records) << text;
        EXPECT_EQ(linesOf(text).front(), "cavernwright-records 1");
    }

    // The format a player may read and edit: one line per class, by its word.
    std::string why;
    std::optional<BestRuns> read = BestRunText::parse(GoodFile, why);
    ASSERT_TRUE(read) << why;
    BestRuns expected;
    expected[WARRIOR] = run(7, 42, 3141592653u, "2026-12-15");
    expected[THIEF] = run(2, 0, 0, "2024-02-29");
    EXPECT_TRUE(*read == expected);
    EXPECT_EQ(BestRunText::format(expected), GoodFile);
}

// A file copied through a system that ends its lines with CR LF keeps its best runs; a CR
// anywhere else is still no text of ours.
TEST(BestRunText, ReadsLinesEndedWithCrLf)
{
    std::string crlf;
    for (const std::string& line : linesOf(GoodFile))
        crlf += line + "\r\n";
    std::string why;
    const std::optional<BestRuns> lf = BestRunText::parse(GoodFile, why);
    ASSERT_TRUE(lf) << why;
    const std::optional<BestRuns> read = BestRunText::parse(crlf, why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(*read == *lf);
    for (const std::string& spoiled :
         {std::string("cavernwright-records 1\rend\n"), crlf.substr(0, crlf.size() - 1),
          std::string("cavernwright-records 1\r\r\nend\r\n")})
        EXPECT_FALSE(BestRunText::parse(spoiled, why)) << spoiled;

    // Read from the disk, not set aside, and written back with the game's own line ends.
    TempFolder folder;
    writeFile(folder / "records.txt", crlf);
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    EXPECT_EQ(complaints.str(), "");
    EXPECT_EQ(table.best(WARRIOR), run(7, 42, 3141592653u));
    EXPECT_TRUE(table.submit(MAGE, run(1, 1)));
    const std::string written = contentsOf(folder / "records.txt");
    EXPECT_EQ(written.find('\r'), std::string::npos) << written;
    EXPECT_EQ(BestRunTable(folder.path(), complaints).best(THIEF), run(2, 0, 0, "2024-02-29"));
    EXPECT_FALSE(fs::exists(folder / "records.txt.bad"));
}

TEST(BestRunText, RandomAndMutatedFilesAreReadOrRefusedCleanly)
{
    std::srand(20261215);
    BestRuns full;
    for (std::size_t i = 0; i < BestRunTable::ClassCount; ++i)
        full[i] = run(int(i) * 7 + 1, int(i) * 13, std::uint32_t(i) * 611953u);
    const std::string valid = BestRunText::format(full);
    const std::string alphabet = "0123456789=- \nabcdefghijklmnopqrstuvwxyz";

    int accepted = 0, refused = 0;
    TempFolder folder;
    for (int n = 0; n < 3000; ++n)
    {
        std::string text;
        if (n % 3 == 0)
        {
            // Random bytes, of any value.
            text.resize(std::rand() % 400);
            for (char& c : text)
                c = static_cast<char>(std::rand() % 256);
        }
        else
        {
            // A valid file, changed a few times: bytes replaced with text or any byte, cut,
            // inserted, a piece repeated, a long run of digits.
            text = valid;
            for (int changes = 1 + std::rand() % 4; changes > 0 && !text.empty(); --changes)
            {
                std::size_t at = std::size_t(std::rand()) % text.size();
                switch (std::rand() % 6)
                {
                case 0:
                    text[at] = alphabet[std::rand() % alphabet.size()];
                    break;
                case 1:
                    text[at] = static_cast<char>(std::rand() % 256);
                    break;
                case 2:
                    text.erase(at, std::size_t(std::rand() % 20));
                    break;
                case 3:
                    text.insert(at, 1, alphabet[std::rand() % alphabet.size()]);
                    break;
                case 4:
                    text.insert(at, text.substr(at, std::size_t(std::rand() % 80)));
                    break;
                case 5:
                    text.insert(at, std::string(1 + std::rand() % 30, '9'));
                    break;
                }
            }
        }

        std::string why;
        std::optional<BestRuns> read = BestRunText::parse(text, why);
        if (read)
        {
            // Whatever is accepted is within the limits and is written back as it was read.
            ++accepted;
            for (const auto& bestRun : *read)
            {
                if (!bestRun)
                    continue;
                EXPECT_GE(bestRun->floor, 1);
                EXPECT_LE(bestRun->floor, BestRunText::MaxCount);
                EXPECT_GE(bestRun->kills, 0);
                EXPECT_LE(bestRun->kills, BestRunText::MaxCount);
            }
            std::string again;
            std::optional<BestRuns> reread =
                BestRunText::parse(BestRunText::format(*read), again);
            ASSERT_TRUE(reread) << again;
            EXPECT_TRUE(*reread == *read);
        }
        else
        {
            ++refused;
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(why.find('\n'), std::string::npos);
        }

        // One file in ten goes through the whole reading at start, setting aside included.
        if (n % 10 == 0)
        {
            fs::remove(folder / "records.txt.bad");
            writeFile(folder / "records.txt", text);
            std::ostringstream complaints;
            BestRunTable table(folder.path(), complaints);
            EXPECT_EQ(linesOf(complaints.str()).size(), read ? 0u : 1u) << complaints.str();
            EXPECT_TRUE(table.bestRuns() == (read ? *read : BestRuns()));
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 1000);
    std::cout << "[          ] " << accepted + refused << " files: " << accepted << " read, "
              << refused << " refused" << std::endl;
}
