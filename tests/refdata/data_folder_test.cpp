/*
 * Checks how a user's data folder is filled from the installed one. Only files the user lacks are
 * copied, and a roster's cache stands in for its text. A copy that fails partway leaves no file
 * behind, and a missing source gives one debug line. Also checks that installed data is found
 * beside a binary and that the files of the built folder work with the roster and country readers.
 */
#include "refdata/data_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/notices.h"
#include "refdata/callsign.h"
#include "refdata/contest_utilities.h"
#include "refdata/country_file.h"
#include "refdata/text.h"
#include "support/built_data.h"
#include "support/temp_folder.h"

namespace kestrix {

namespace {

// Returns whatever ReadFileBytes leaves in the string; its result is not checked.
std::string Read(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// Writes that would make a file larger than `bytes` fail, as they would on a full disk.
class ScopedFileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit is kept from saved_ so the destructor can
    // restore the old values.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    // The limits in force before construction.
    rlimit saved_{};
    // The SIGXFSZ handler that was in place before, put back on destruction.
    void (*savedSignal_)(int) = SIG_DFL;
};

}  // namespace

TEST(DataFolder, FillCopiesOnlyWhatIsMissingAndNeverReplacesTheUsersFiles) {
    testing::TempFolder installed, user;
    installed.Write("cty.dat", "shipped country file");
    installed.Write("Test.txt", "K1ABC\n");
    installed.Write("SKCC Members.csv", "shipped roster");
    installed.Write("naqcc.dat", "shipped roster");
    std::filesystem::create_directory(installed.Path() / "subfolder");
    user.Write("cty.dat", "the user's own country file");
    user.Write("SKCC Members.bin", "");  // the roster text was consumed into its cache
    user.Write("naqcc.bin", "");         // a cache alone does not stand for other texts

    ScopedNoticeCapture capture;
    // Into a folder that does not yet exist, every file is copied, and the list comes in byte
    // order of names; the subfolder is not copied.
    EXPECT_EQ(FillDataFolder(installed.Path(), user.Path() / "new" / "folder"),
              (std::vector<std::string>{"SKCC Members.csv", "Test.txt", "cty.dat", "naqcc.dat"}));
    // cty.dat is already present and "SKCC Members.bin" stands in for its csv, so only these two
    // are copied.
    EXPECT_EQ(FillDataFolder(installed.Path(), user.Path()),
              (std::vector<std::string>{"Test.txt", "naqcc.dat"}));
    EXPECT_EQ(Read(user / "cty.dat"), "the user's own country file");
    EXPECT_FALSE(std::filesystem::exists(user / "SKCC Members.csv"));
    EXPECT_TRUE(FillDataFolder(installed.Path(), user.Path()).empty());
    EXPECT_TRUE(capture.debugLines.empty());

    // A missing installed folder copies nothing and leaves a single debug line.
    EXPECT_TRUE(FillDataFolder(installed.Path() / "missing", user.Path()).empty());
    EXPECT_EQ(capture.debugLines.size(), 1u);
}

TEST(DataFolder, ACopyCutShortLeavesNoFileAndIsMadeAgainOnTheNextFill) {
    testing::TempFolder installed, user;
    const std::string country(64 * 1024, 'x');
    installed.Write("cty.dat", country);
    installed.Write("Test.txt", "K1ABC\n");
    {
        // At 4096 bytes the 64 KiB country file cannot be written, while the small Test.txt still
        // can.
        ScopedFileSizeLimit full(4096);
        ScopedNoticeCapture capture;
        EXPECT_EQ(FillDataFolder(installed.Path(), user.Path()),
                  (std::vector<std::string>{"Test.txt"}));
        EXPECT_EQ(capture.debugLines.size(), 1u);
    }
    // Neither the final name nor a ".tmp" name is left behind after the failed copy.
    EXPECT_FALSE(std::filesystem::exists(user / "cty.dat"));
    EXPECT_FALSE(std::filesystem::exists(user / "cty.dat.tmp"));

    // Without the limit, the next fill copies cty.dat in full.
    EXPECT_EQ(FillDataFolder(installed.Path(), user.Path()), (std::vector<std::string>{"cty.dat"}));
    EXPECT_EQ(Read(user / "cty.dat").size(), country.size());
}

TEST(DataFolder, FindsTheInstalledOrBuiltData) {
    testing::TempFolder prefix;
    std::filesystem::create_directories(prefix.Path() / "bin");
    // The answer stays empty until share/kestrix/data holding cty.dat exists beside bin; it then
    // comes back normalized.
    EXPECT_TRUE(FindInstalledDataFolder(prefix.Path() / "bin").empty());
    std::filesystem::create_directories(prefix.Path() / "share" / "kestrix" / "data");
    prefix.Write("share/kestrix/data/cty.dat", "x");
    EXPECT_EQ(FindInstalledDataFolder(prefix.Path() / "bin"),
              (prefix.Path() / "share" / "kestrix" / "data").lexically_normal());
}

// The folder the build makes: it holds only data, every sample member is found again by its
// own callsign, the pool holds only callsigns, the country file knows nearly all of them, and
// the index answers like the walk.
TEST(DataFolder, TheBuiltFolderWorksWithTheRosterAndCountryReaders) {
    // The test is skipped when the build did not make the data folder.
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    const std::filesystem::path built = KESTRIX_DATA_DIR;
    testing::TempFolder folder;
    EXPECT_EQ(FillDataFolder(built, folder.Path()),
              (std::vector<std::string>{"CWops.csv", "SKCC Members.csv", "SScw.txt", "Test.txt",
                                        "cty.dat", "naqcc.dat", "naqpcw.txt"}));
    ScopedNoticeCapture quiet;
    TContestUtilities utilities;
    utilities.LoadRosters(folder.Path().string());
    // Each roster must hold at least atLeast members, and looking each one up by its own callsign
    // must return that same member.
    auto expectFound = [](const auto& roster, int atLeast) {
        EXPECT_GE(roster.Count(), atLeast);
        for (int i = 0; i < roster.Count(); ++i) {
            const auto* member = roster.GetMember(i);
            ASSERT_EQ(roster.FindMember(TCallsign(std::string(member->Callsign))), member)
                << member->Callsign;
        }
    };
    expectFound(utilities.CWOps, 2000);
    expectFound(utilities.NAQCC, 2000);
    expectFound(utilities.SKCC, 2000);
    expectFound(utilities.NAQP, 2000);
    expectFound(utilities.ARRLSS, 2000);

    CTYCheck check;
    check.LoadCountryFile(folder.Path().string(), "cty.dat");
    std::vector<std::string> pool;
    ASSERT_TRUE(ReadTextLines(folder / "Test.txt", pool));
    ASSERT_GT(pool.size(), 50000u);
    size_t known = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        // Every callsign's suffix ends in a letter; the source file's version marker does not.
        std::string core;
        // A core callsign that does not end in a letter is how a non-callsign line in the pool
        // would show up.
        TCallsign(pool[i]).ExtractCoreCallsign(core);
        ASSERT_TRUE(!core.empty() && core.back() >= 'A' && core.back() <= 'Z') << pool[i];
        const CTYRecord* record = check.FindCountry(pool[i]);
        known += record != nullptr;
        // Comparing with the walk on every 97th entry keeps the run short while still sampling the
        // whole pool.
        if (i % 97 == 0) {
            ASSERT_EQ(record, check.FindCountryLinear(pool[i].c_str())) << pool[i];
        }
    }
    // More than 99% of the pool must be known to the country file.
    EXPECT_GT(known, pool.size() * 99 / 100);
}

}  // namespace kestrix
