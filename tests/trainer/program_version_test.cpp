#include "trainer/program_version.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(ProgramVersion, TextShowsTheThreeNumbers) {
    EXPECT_EQ(VersionText({3, 5, 8}), "Version 3.5.8");
    EXPECT_EQ(VersionText({0, 1, 0}), "Version 0.1.0");
}

TEST(ProgramVersion, AnswerLinesAgainstRunningVersion358) {
    constexpr ProgramVersion kRunning{3, 5, 8};
    const struct {
        const char* answer;
        std::optional<ProgramVersion> found;
        bool newer;
    } cases[] = {
        {">3.5.10<", ProgramVersion{3, 5, 10}, true},
        {">3.6.0<", ProgramVersion{3, 6, 0}, true},
        {">4.0.0<", ProgramVersion{4, 0, 0}, true},
        {">3.5.8<", ProgramVersion{3, 5, 8}, false},
        {">2.9.9<", ProgramVersion{2, 9, 9}, false},
        {">3.4.99<", ProgramVersion{3, 4, 99}, false},
        // Not a version line: a blank before it, no closing bracket, nothing at all.
        {" >3.6.0<", std::nullopt, false},
        {">3.6.0", std::nullopt, false},
        {"", std::nullopt, false},
        {"<html>\n3.6.0\n</html>", std::nullopt, false},
        // The first version line wins, whatever line end the page uses.
        {"<html>\r\n>3.6.0</b>\r\n>9.9.9<\r\n", ProgramVersion{3, 6, 0}, true},
        {"<p>\r>3.5.9<\r>1.0.0<", ProgramVersion{3, 5, 9}, true},
        {"\n\n>3.5.7<>9.9.9<", ProgramVersion{3, 5, 7}, false},
        // Numbers are 16-bit and wrap.
        {">40000.0.0<", ProgramVersion{-25536, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::optional<ProgramVersion> found = ParseVersionAnswer(c.answer);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(found && *found > kRunning, c.newer);
    }
}

TEST(ProgramVersion, ALineWithoutDotsIsReadNoFurtherThanItsEnd) {
    // The numbers' characters are not checked to be digits; what matters is that the reading
    // stops at the line's end.
    for (const char* answer : {">1<", ">1.<\nnext", "><", ">.<", ">1.2<"}) {
        const std::optional<ProgramVersion> found = ParseVersionAnswer(answer);
        ASSERT_TRUE(found.has_value()) << answer;
        EXPECT_EQ(found->build, 0) << answer;
    }
}

}  // namespace
}  // namespace kestrix
