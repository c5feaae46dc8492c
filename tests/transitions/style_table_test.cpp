/*
 * Checks the table returned by Effects() by style number, from 1 to kStyleCount: names against an
 * ordered reference list, names shared by two styles, and a procedure for every style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "picture_show/transitions/style_table.h"
#include "tests/support/style_names.h"

namespace {

TEST(StyleTable, HoldsTheNamedStylesInOrder)
{
    const auto& effects = Effects();
    ASSERT_EQ(kStyleCount, 171);
    // Fatal on mismatch, because the loop below indexes up to effects[171].
    ASSERT_EQ(effects.size(), 172u);  // entry 0 unused: style 0 is drawn by the host
    for (int s = 1; s <= kStyleCount; ++s) {
        ASSERT_NE(effects[s].Name, nullptr) << "style " << s;
        // The reference list counts from 0, so style 1 is compared with its entry 0 and style 171
        // with entry 170.
        EXPECT_STREQ(effects[s].Name, testing_support::kStyleNamesInOrder[s - 1]) << "style " << s;
    }
}

TEST(StyleTable, RepeatsTwoNamesForDifferentProcedures)
{
    const auto& effects = Effects();
    EXPECT_STREQ(effects[18].Name, "Expand from bottom");
    EXPECT_STREQ(effects[33].Name, effects[18].Name);
    EXPECT_STREQ(effects[25].Name, "Expand in from top");
    EXPECT_STREQ(effects[34].Name, effects[25].Name);
    // A null on one side alone would satisfy the inequality of 18 and 33 below.
    ASSERT_NE(effects[18].Proc, nullptr);
    ASSERT_NE(effects[33].Proc, nullptr);
    EXPECT_NE(effects[18].Proc, effects[33].Proc);
    EXPECT_NE(effects[25].Proc, effects[34].Proc);
}

TEST(StyleTable, NoNameCanBeMistakenForTheCustomStyle)
{
    for (int s = 1; s <= kStyleCount; ++s) {
        std::string name = Effects()[s].Name;
        // Lower-casing makes "Custom" and "CUSTOM" fail too; tolower needs the unsigned char, as
        // negative char values are undefined for it.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_NE(name, "custom") << "style " << s;
    }
}

TEST(StyleTable, EveryStyleHasItsProcedure)
{
    for (int s = 1; s <= kStyleCount; ++s)
        EXPECT_NE(Effects()[s].Proc, nullptr) << "style " << s;
}

}  // namespace
