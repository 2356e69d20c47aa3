// The numbers on the class card, as a Portuguese reader writes them.
#include "ClassCard.h"
#include "Language.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(ClassCardNumbers, AreWrittenAsAPortugueseReaderWritesThem)
{
    const std::pair<double, const char*> cases[] = {
        {750, "750"},   {62.5, "62,5"}, {4.0 / 3.0, "1,33"},
        {1.25, "1,25"}, {2, "2"},       {17.5, "17,5"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(Language::decimal(value), shown);
    EXPECT_NE(ClassCard::numbersOf(WARRIOR).find("1 tiro/s"), std::string::npos);
    EXPECT_NE(ClassCard::numbersOf(ARCHER).find("2 tiros/s"), std::string::npos);
}

