#ifndef CAVERNWRIGHT_BESTRUNTEXT_H
#define CAVERNWRIGHT_BESTRUNTEXT_H

#include "BestRun.h"

#include <ctime>
#include <optional>
#include <string>

// The text of a best-run file: a line naming the format and its version, one line per class
// played ("mage floor=3 kills=12 date=2026-12-15 seed=42") and an end line, so that a file
// cut short anywhere is told from a whole one. A player may read and edit it. Lines end with
// a newline; a file whose lines end with CR LF (copied through another system) is read too.
class BestRunText
{
public:
    // The version on the file's first line.
    static constexpr int Version = 1;
    // The largest floor or kill count a record may hold.
    static constexpr int MaxCount = 999999999;

    // The text of a best-run file holding the given records.
    static std::string format(const BestRuns& records);

    // The best runs in the text of a best-run file, or nothing when the text cannot be trusted
    // (then why says what is wrong with it, in one short phrase).
    static std::optional<BestRuns> parse(const std::string& text, std::string& why);

    // The UTC day of a moment, as a record's date ("2026-12-15").
    static std::string dateOf(std::time_t when);
};

#endif
