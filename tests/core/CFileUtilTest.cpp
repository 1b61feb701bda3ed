/*
 * Checks the file helper on a real temporary folder: making folders, copying, deleting trees,
 * reading and writing text, and making folders that only their owner can enter. The fixture links
 * the helper to a common object and that to a logging service, so an error raised while copying
 * can be followed into the log and then to the user prompt. Tests set the prompt's answers before
 * the call that asks. Paths are given with forward slashes, backslashes or both, and must lead to
 * the same place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "support/NullJ2EEService.h"
#include "support/TestSupport.h"
#include "tools/CFileUtil.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScopedTempDir;
using testsupport::writeFile;

// The host's J2EE service as far as the log goes: it records the entries.
class LogOnlyJ2EE : public testsupport::NullJ2EEService {
 public:
  std::vector<std::string> log;
  void WriteLog(const std::string& text) override { log.push_back(text); }
};

class FileUtilTest : public ::testing::Test {
 protected:
  FileUtilTest() {
    // Copy errors reach the log through common_, so both links are needed before a test copies a
    // missing file.
    common_.setJ2EEService(&j2ee_);
    util_.setCommon(&common_);
  }
  std::string at(const std::string& relative) const { return dir_.str() + "/" + relative; }

  // The order of these members counts: util_ points to common_ and common_ to j2ee_, so each is
  // destroyed before the object it refers to. Nothing hands ui_ on; declaring it is enough to
  // catch the prompts.
  ScopedTempDir dir_;
  LogOnlyJ2EE j2ee_;
  CDeployVeskCommon common_;
  CFileUtil util_;
  testsupport::RecordingUserInterface ui_;
};

TEST_F(FileUtilTest, CreateFolderMakesParentsWithEitherSeparator) {
  util_.CreateFolder(at("a/b/c"));
  // Backslashes are ordinary name characters on this platform, so without conversion this would
  // make one oddly named entry. The trailing separator must not matter either.
  util_.CreateFolder(dir_.str() + "\\x\\y\\z\\");
  EXPECT_TRUE(fs::is_directory(at("a/b/c")));
  EXPECT_TRUE(fs::is_directory(at("x/y/z")));

  writeFile(at("a/b/c/keep"), "k");
  util_.CreateFolder(at("a\\b/c"));  // existing: nothing changes
  EXPECT_EQ(readFile(at("a/b/c/keep")), "k");

  writeFile(at("file"), "f");
  util_.CreateFolder(at("file/sub"));  // a file in the way: silent
  EXPECT_FALSE(fs::exists(at("file/sub")));
}

TEST_F(FileUtilTest, CopyFileOverwritesAndTakesAFolderDestination) {
  writeFile(at("src/a.jar"), "new");
  writeFile(at("dst/a.jar"), "old content");
  // The trailing separator marks the destination as a folder, so the source's own name is appended
  // to it. The old file is longer than the new one, so leftover bytes would show.
  util_.CopyFile(at("src\\a.jar"), dir_.str() + "\\dst\\");
  EXPECT_EQ(readFile(at("dst/a.jar")), "new");
  util_.CopyFile(at("src/a.jar"), at("dst/b.jar"));
  EXPECT_EQ(readFile(at("dst/b.jar")), "new");

  // Unlike a folder this object made itself, one it has never seen is not created for a copy. A
  // missing destination is also treated more mildly than a missing source: no log entry and no
  // prompt.
  util_.CopyFile(at("src/a.jar"), at("nowhere/"));  // the folder must exist: silent
  EXPECT_FALSE(fs::exists(at("nowhere")));
  EXPECT_TRUE(j2ee_.log.empty());
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(FileUtilTest, MissingSourceLogsThreeEntriesThenPrompts) {
  // Answers are used up by the prompts; true lets the program go on and false ends it.
  ui_.answers = {true};
  util_.CopyFile(dir_.str() + "\\gone.jar", at("dst.jar"));
  std::string message = "ERROR - file: " + at("gone.jar") + " not found";
  // The empty entries set the message apart in the log. The path was passed with a backslash but
  // is reported with forward slashes.
  EXPECT_EQ(j2ee_.log, (std::vector<std::string>{"", message, ""}));
  ASSERT_EQ(ui_.prompts.size(), 1u);
  // A rfind from position 0 that returns 0 means "starts with", so the prompt may add its own
  // question after the message.
  EXPECT_EQ(ui_.prompts[0].text.rfind(message, 0), 0u);
  EXPECT_FALSE(fs::exists(at("dst.jar")));

  // A folder is not a file to copy; No ends the process.
  fs::create_directory(at("folder"));
  ui_.answers = {false};
  EXPECT_THROW(util_.CopyFile(at("folder"), at("dst.jar")), platform::ProcessEnded);
}

TEST_F(FileUtilTest, DeleteFolderContentsRemovesTheFolderWithReadOnlyEntries) {
  writeFile(at("work/classes/a.class"), "a");
  writeFile(at("work/ro/locked.txt"), "l");
  fs::permissions(at("work/ro/locked.txt"), fs::perms::owner_read);
  // Removing an entry needs write permission on the folder that holds it, so deletion has to
  // restore that permission first. Making only the file read-only would not test this.
  fs::permissions(at("work/ro"), fs::perms::owner_read | fs::perms::owner_exec);
  util_.DeleteFolderContents(dir_.str() + "\\work");
  EXPECT_FALSE(fs::exists(at("work")));

  util_.DeleteFolderContents(at("never-there"));  // silent
  writeFile(at("plain"), "p");
  util_.DeleteFolderContents(at("plain"));  // not a folder: left alone
  EXPECT_TRUE(fs::exists(at("plain")));
}

TEST_F(FileUtilTest, DeleteFolderContentsNeverFollowsLinksOut) {
  writeFile(at("outside/precious.txt"), "p");
  writeFile(at("work/inner/x"), "x");
  fs::create_directory_symlink(at("outside"), at("work/inner/dirlink"));
  fs::create_symlink(at("outside/precious.txt"), at("work/filelink"));
  util_.DeleteFolderContents(at("work"));
  // Uses symlink_status because exists on the path would follow a link and report a dangling one
  // as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(at("work"))));
  EXPECT_EQ(readFile(at("outside/precious.txt")), "p");

  // A link at the folder's own place goes alone.
  fs::create_directory_symlink(at("outside"), at("worklink"));
  util_.DeleteFolderContents(at("worklink"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(at("worklink"))));
  EXPECT_EQ(readFile(at("outside/precious.txt")), "p");
}

TEST_F(FileUtilTest, FileSystemServiceReadsWritesAndLists) {
  CFileSystem& fs = util_.getFS();
  EXPECT_TRUE(fs.WriteTextFile(dir_.str() + "\\t.txt", "a\r\nb"));
  std::string text;
  EXPECT_TRUE(fs.ReadTextFile(at("t.txt"), text));
  EXPECT_EQ(text, "a\r\nb");
  EXPECT_FALSE(fs.ReadTextFile(at("none.txt"), text));
  EXPECT_FALSE(fs.WriteTextFile(at("no/such/dir.txt"), "x"));
  fs::create_directory(at("sub"));
  // The list holds full paths, and the subfolder made just before is left out.
  EXPECT_EQ(fs.ListFiles(dir_.str()), (std::vector<std::string>{at("t.txt")}));
  EXPECT_TRUE(fs.FolderExists(at("sub")));
  EXPECT_FALSE(fs.FileExists(at("sub")));
  EXPECT_TRUE(fs.ListFiles(at("missing")).empty());
}

}  // namespace

TEST_F(FileUtilTest, APrivateFolderIsTheOwnersAloneAndNothingElseAtItsPlaceIsUsed) {
  // Keeps only the permission bits. It follows links, so it is used on real folders here.
  auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  std::string problem;

  ASSERT_TRUE(util_.CreatePrivateFolder(at("new\\DeployTemp"), &problem)) << problem;
  EXPECT_EQ(mode(at("new/DeployTemp")), fs::perms::owner_all);

  fs::create_directories(at("open"));
  // Set explicitly because the process's umask may have narrowed the folder when it was made. An
  // existing folder of the user's own is accepted but must be tightened to the owner.
  fs::permissions(at("open"), fs::perms::all);
  ASSERT_TRUE(util_.CreatePrivateFolder(at("open"), &problem)) << problem;
  EXPECT_EQ(mode(at("open")), fs::perms::owner_all);

  fs::create_directories(at("elsewhere"));
  writeFile(at("elsewhere/kept"), "x");
  fs::create_directory_symlink(at("elsewhere"), at("link"));
  writeFile(at("file"), "x");
  const struct {
    const char* name;
    std::string why;
  } refused[] = {{"link", "is a symbolic link"}, {"file", "is not a folder"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    // The link is refused even though it leads to a proper folder, since using it would put files
    // somewhere else. The reason comes back through the second argument.
    EXPECT_FALSE(util_.CreatePrivateFolder(at(r.name), &problem));
    EXPECT_EQ(problem, at(r.name) + " " + r.why);
  }
  EXPECT_EQ(readFile(at("elsewhere/kept")), "x");

  if (::geteuid() == 0) {  // only root can give a folder away
    fs::create_directories(at("theirs"));
    ASSERT_EQ(::chown(at("theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(util_.CreatePrivateFolder(at("theirs"), &problem));
    EXPECT_EQ(problem, at("theirs") + " belongs to another user");
  }
}

TEST_F(FileUtilTest, ACopyMakesAgainAFolderThatWentAwayAndTakesNoFolderForAFile) {
  writeFile(at("src/a.class"), "a");
  util_.CreateFolder(at("dst/pkg"));
  // The helper made dst/pkg itself, so it may not rely on the folder still being there and has to
  // make it again for the copy.
  fs::remove_all(at("dst"));  // cleaned behind this object's back
  EXPECT_TRUE(util_.CopyFile(at("src/a.class"), at("dst/pkg/")));
  EXPECT_EQ(readFile(at("dst/pkg/a.class")), "a");

  // The name looks like a class file, but a folder counts as a missing source: logged, prompted
  // and answered with false once the user chooses to go on.
  fs::create_directories(at("src/folder.class"));
  ui_.answers = {true};
  EXPECT_FALSE(util_.CopyFile(at("src/folder.class"), at("dst/pkg/")));
  EXPECT_EQ(j2ee_.log,
            (std::vector<std::string>{"", "ERROR - file: " + at("src/folder.class") + " not found", ""}));
  EXPECT_FALSE(fs::exists(at("dst/pkg/folder.class")));
}
