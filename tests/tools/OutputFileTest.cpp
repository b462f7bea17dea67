/*
 * Exercises a writer that gathers its bytes in a temporary file beside the target and gives them
 * the target's name only on Commit. The tests follow that path to its end, or break it off by
 * dropping the writer, committing a failure or choosing an impossible target. They then compare
 * the folder's full list of names, where a leftover temporary file would show up as an extra
 * entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/render/OutputFile.h"
#include "tools/render/UsageError.h"
#include "TempDir.h"

using namespace render;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OutputFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string Target() const { return (dir.path / "f1.ppm").string(); }
};

TEST_F(OutputFileTest, CommitPutsTheWholeFileInPlaceAndNothingElse) {
    {
        OutputFile file(Target());
        ASSERT_TRUE(file.Write("abc", 3));
        EXPECT_FALSE(std::filesystem::exists(Target())) << "the target appears only when complete";
        ASSERT_TRUE(file.Write("def", 3));
        file.Commit();
    }
    EXPECT_EQ(Contents(Target()), "abcdef");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f1.ppm"});
}

TEST_F(OutputFileTest, ReplacesAnExistingTarget) {
    std::ofstream(Target(), std::ios::binary) << "old contents";
    OutputFile file(Target());
    ASSERT_TRUE(file.Write("new", 3));
    file.Commit();
    EXPECT_EQ(Contents(Target()), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f1.ppm"});
}

TEST_F(OutputFileTest, AnUnfinishedFileLeavesNothingAndKeepsTheOldTarget) {
    {
        OutputFile file(Target());
        file.Write("half", 4);
    }  // dropped without Commit, as when rendering throws
    EXPECT_TRUE(dir.Names().empty());

    std::ofstream(Target(), std::ios::binary) << "old contents";
    OutputFile file(Target());
    file.Write("half", 4);
    // The writer is still alive when the names are listed below, so the failed Commit itself must
    // have removed the temporary file; waiting for the destructor would be too late.
    EXPECT_THROW(file.Commit(false), UsageError);
    EXPECT_EQ(Contents(Target()), "old contents");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f1.ppm"});
}

TEST_F(OutputFileTest, AFolderThatDoesNotExistIsAClearError) {
    const std::string target = (dir.path / "missing" / "f1.ppm").string();
    // The constructor alone must throw, before any Write. The catch is written out because the
    // message has to name the full target path.
    try {
        OutputFile file(target);
        FAIL() << "no error";
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write " + target), std::string::npos) << e.what();
    }
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(OutputFileTest, ATargetThatIsAFolderIsAClearErrorAndLeavesNoTemporaryFile) {
    std::filesystem::create_directory(dir.path / "f1.ppm");
    OutputFile file(Target());
    file.Write("abc", 3);
    EXPECT_THROW(file.Commit(), UsageError);
    // The one name left is the folder made above, not a written file.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f1.ppm"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "f1.ppm"));
}

TEST_F(OutputFileTest, TheTemporaryFileIsShortAndBesideTheTarget) {
    // The longest name a folder usually allows: a temporary name made by
    // adding to it would be refused, so it must not grow with the target.
    const std::string longName = std::string(251, 'f') + ".ppm";
    // 251 letters and the four characters of ".ppm" make a name of 255.
    const std::string target = (dir.path / longName).string();
    {
        OutputFile file(target);
        const std::filesystem::path temporary(file.TemporaryName());
        EXPECT_EQ(temporary.parent_path(), dir.path);
        EXPECT_LT(temporary.filename().string().size(), 40u) << temporary;
        ASSERT_TRUE(std::filesystem::exists(temporary));
        ASSERT_TRUE(file.Write("abc", 3));
        file.Commit();
    }
    EXPECT_EQ(Contents(target), "abc");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{longName});
}

}  // namespace
