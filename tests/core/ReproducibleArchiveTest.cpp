// Packing the same folder twice gives the same bytes: entries in a fixed order, one time for
// every entry, one manifest; and the check that runs before a deployment packs anything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "core/IPackingCheck.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "tools/JarInputs.h"

namespace fs = std::filesystem;
using packagingtest::archiveEntries;
using packagingtest::jdkHome;
using ::testing::ElementsAre;

namespace {

using testsupport::ScopedVariable;

// The DOS date and time of every entry, from the archive's central directory.
std::vector<std::pair<unsigned, unsigned>> entryTimes(const std::string& archive) {
  const std::string zip = testsupport::readFile(archive);
  auto u16 = [&](std::size_t at) {
    // Zip numbers are little-endian. The cast to an unsigned byte stops values from 0x80 up from
    // being sign-extended.
    return unsigned(std::uint8_t(zip[at])) | unsigned(std::uint8_t(zip[at + 1])) << 8;
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  // Searches from the back because the end record closes the archive. From it come the entry count
  // at offset 10 and the start of the directory at offset 16.
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  std::vector<std::pair<unsigned, unsigned>> times;
  std::size_t at = u32(end + 16);
  for (unsigned i = 0; i < u16(end + 10); ++i) {
    // The date goes first in the pair although the time comes first in the record.
    times.emplace_back(u16(at + 14), u16(at + 12));
    // A directory record is 46 fixed bytes followed by name, extra field and comment, whose
    // lengths differ by entry. Leaving one out would misread the next record.
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
  }
  return times;
}

class ReproducibleArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a machine without the tool
    // gives one clear message.
    ASSERT_FALSE(jdkHome().empty()) << "no JDK with a jar tool";
    common.setJ2EEService(&service);
    common.SetInitialize("/srv", (temp.path() / "DeployTemp").string(), "", "", jdkHome(), "", "Shop", "", "",
                         "", "", "", "");
  }

  // The same files, made in the order given, each with another modification time.
  fs::path folder(const std::string& name, const std::vector<std::string>& files) {
    const fs::path root = temp.path() / name;
    int minutes = 0;
    for (const std::string& file : files) {
      // A trailing slash asks for an empty folder, which gets no modification time of its own.
      if (file.back() == '/') {
        fs::create_directories(root / file);
        continue;
      }
      testsupport::writeFile(root / file, "content of " + file);
      // Steps back 7 minutes per file: 7, 14, 21 and so on. Made in reverse order, the manifest is
      // 7 minutes old and not 42, so file times that leaked into the archive would show as
      // differing bytes.
      fs::last_write_time(root / file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes += 7));
    }
    return root;
  }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  packagingtest::FakeJ2EEService service;
  CDeployVeskCommon common;
};

// Chosen for the awkward cases: a space and quotes in names, an empty folder, nested folders and a
// manifest of the folder's own that must not end up beside the tool's.
const std::vector<std::string> kFiles = {
    "WEB-INF/web.xml",     "index.jsp",    "WEB-INF/classes/com/acme/Cart Servlet.class",
    "b/\"quoted\".txt",    "WEB-INF/lib/", "a.html",
    "META-INF/MANIFEST.MF"};

TEST_F(ReproducibleArchiveTest, TheSameFilesGiveTheSameBytesInAFixedOrder) {
  // A null value unsets the variable for this scope, so a value from the build environment cannot
  // change the entry times.
  const ScopedVariable noEpoch("SOURCE_DATE_EPOCH", nullptr);
  std::vector<std::string> reversed(kFiles.rbegin(), kFiles.rend());
  const fs::path one = folder("one", kFiles), two = folder("two", reversed);
  common.GenerateJar("WebJar.war", one.string());
  common.GenerateJar("WebJar.war", two.string());
  EXPECT_EQ(testsupport::readFile(one / "WebJar.war"), testsupport::readFile(two / "WebJar.war"));
  // Names in byte order, each folder after what it holds; the jar tool's manifest first, the
  // folder's own left out.
  EXPECT_THAT(
      archiveEntries((one / "WebJar.war").string()),
      ElementsAre("META-INF/", "META-INF/MANIFEST.MF", "WEB-INF/classes/com/acme/Cart Servlet.class",
                  "WEB-INF/classes/com/acme/", "WEB-INF/classes/com/", "WEB-INF/classes/", "WEB-INF/lib/",
                  "WEB-INF/web.xml", "WEB-INF/", "a.html", "b/\"quoted\".txt", "b/", "index.jsp"));
  EXPECT_EQ(testsupport::readFile(one / "WebJar.war").find("Created-By: 1"), std::string::npos)
      << "the manifest names no JDK build";
  // Packing again over the archive of the first run leaves that archive out.
  common.GenerateJar("WebJar.war", one.string());
  EXPECT_EQ(testsupport::readFile(one / "WebJar.war"), testsupport::readFile(two / "WebJar.war"));
}

TEST_F(ReproducibleArchiveTest, EveryEntryCarriesSourceDateEpoch) {
  const fs::path root = folder("f", kFiles);
  {
    // The inner scope puts the variable back before the second half of the test.
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", "1000000000");  // 2001-09-09T01:46:40Z
    common.GenerateJar("EJBJar.jar", root.string());
  }
  const auto times = entryTimes((root / "EJBJar.jar").string());
  // Six files and seven folders. Folder entries carry a time as well and must be fixed like the
  // files.
  ASSERT_EQ(times.size(), 13u);
  for (const auto& [date, time] : times) {
    // The DOS date packs the years since 1980, the month and the day: 2001 gives 21, then 9 and 9.
    EXPECT_EQ(date, (21u << 9) | (9u << 5) | 9u);
    // Seconds are stored in steps of two, so 40 seconds become 20.
    EXPECT_EQ(time, (1u << 11) | (46u << 5) | 20u);
  }
  // Without it every entry carries the fixed time, 1980-02-01 00:00.
  const ScopedVariable noEpoch("SOURCE_DATE_EPOCH", nullptr);
  common.GenerateJar("EJBJar.jar", root.string());
  for (const auto& [date, time] : entryTimes((root / "EJBJar.jar").string()))
    EXPECT_EQ(std::make_pair(date, time), std::make_pair((2u << 5) | 1u, 0u));
}

// An empty value counts as unset and is no problem. Text that is not wholly a plain number falls
// back to the fixed time, while a number outside the range is moved to its nearest end: 1 becomes
// two seconds into 1980 and 99999999999 the last second of 2099. A time comes back in either case,
// and the problem text is the only sign that the value was not used as given.
TEST(JarInputs, EntryTimeFromSourceDateEpoch) {
  const struct {
    const char* value;
    std::string time;
    bool problem;
  } cases[] = {
      {nullptr, "1980-02-01T00:00:00Z", false},      {"", "1980-02-01T00:00:00Z", false},
      {"1000000000", "2001-09-09T01:46:40Z", false}, {"yesterday", "1980-02-01T00:00:00Z", true},
      {"12abc", "1980-02-01T00:00:00Z", true},       {"-5", "1980-02-01T00:00:00Z", true},
      {"1", "1980-01-01T00:00:02Z", true},           {"99999999999", "2099-12-31T23:59:59Z", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", c.value);
    std::string problem;
    EXPECT_EQ(JarInputs::entryTime(problem), c.time);
    EXPECT_EQ(!problem.empty(), c.problem) << problem;
  }
}

TEST(JarInputs, TheArgumentFileQuotesEveryName) {
  // The "./" in front keeps "-x" from being read as an option and "@at" as another argument file.
  // Quotes and backslashes are escaped, and a line break is written as \n so that a name stays on
  // one line.
  EXPECT_EQ(JarInputs::argumentFile({"a b", "q\"uote", "back\\slash", "line\nbreak", "-x", "@at"}),
            "\"./a b\"\n\"./q\\\"uote\"\n\"./back\\\\slash\"\n\"./line\\nbreak\"\n\"./-x\"\n\"./@at\"\n");
}

// ---- The check before packing ------------------------------------------------------------

struct RecordingCheck : IPackingCheck {
  // One list for both hooks, so the order between them can be checked too.
  std::vector<std::string> calls;
  void beforePacking(CDeployVeskCommon&) override { calls.push_back("packing"); }
  void beforePackingEar(CDeployVeskCommon&) override { calls.push_back("EAR"); }
};

TEST_F(ReproducibleArchiveTest, TheCheckRunsOnceADeploymentBeforeItPacksAndAgainBeforeTheEar) {
  RecordingCheck check;
  common.setPackingCheck(&check);
  const fs::path web = folder("web", {"index.jsp"});
  common.GenerateJar("WebJar.war", web.string());
  common.GenerateJar("EJBJar.jar", web.string());
  // Two archives but one call: the check belongs to the deployment and not to the single archive.
  EXPECT_THAT(check.calls, ElementsAre("packing"));
  // The packing check has already run in this deployment, so only the EAR's own check is added.
  common.CreateEARFile();
  EXPECT_THAT(check.calls, ElementsAre("packing", "EAR"));
  // The next deployment checks again, also when it packs nothing but the EAR.
  common.SetInitialize("/srv", (temp.path() / "DeployTemp").string(), "", "", jdkHome(), "", "Shop", "", "",
                       "", "", "", "");
  // After SetInitialize nothing has been checked yet, so the EAR alone sets off both checks, the
  // general one first.
  common.CreateEARFile();
  EXPECT_THAT(check.calls, ElementsAre("packing", "EAR", "packing", "EAR"));
}

}  // namespace
