/*
 * Checks the settings file that carries one target's choices from one run to the next.
 * writeSettings turns a target into lines of key=value; readSettings picks the target named by the
 * first line, applies the other lines to it in the registry and returns a pointer to it, or falls
 * back to the first target. The fixture's registry holds two targets with equal properties, so a
 * test can tell the named one, Weblogic 6.1, from the fallback, Weblogic 5.1. Its scratch folder
 * serves as TEMP, which is where the default path lies.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "config/CQuayloCfg.h"
#include "config/SettingsFile.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScopedTempDir;
using testsupport::writeFile;

// Sets value and totalValue alike, so a test that changes one of them afterwards can see that the
// other was left alone.
CDeployProperty prop(const std::string& name, const std::string& value, PropertyType type) {
  CDeployProperty p;
  p.name = name;
  p.value = value;
  p.totalValue = value;
  p.propType = type;
  return p;
}

// The order matters: Weblogic 5.1 is added first and so is the target that reading falls back to.
// The properties' order is also the order in which they are written.
void fillRegistry(CQuayloCfg& registry) {
  for (const char* name : {"Weblogic 5.1", "Weblogic 6.1"}) {
    CDeployTargetCfg t;
    t.setName(name);
    t.setClass("deploy.weblogic61");
    t.addProperty(prop("Weblogic 6.1 Home Directory", "/opt/bea", kPropDir));
    t.addProperty(prop("JDK Root Directory", "/usr/lib/jvm", kPropDir));
    t.addProperty(prop("Password", "secret", kPropPassword));
    t.addProperty(prop("DB Vendor", "ORACLE", kPropEnum));
    registry.addTarget(std::move(t));
  }
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { fillRegistry(registry_); }
  CDeployTargetCfg& wl51() { return registry_.getTargets().at("Weblogic 5.1"); }
  CDeployTargetCfg& wl61() { return registry_.getTargets().at("Weblogic 6.1"); }
  std::string path() const { return settings::settingsFilePath(); }

  // Declared before the registry and needed by path(), so TEMP is in place before a test reads or
  // writes settings.
  ScopedTempDir temp_;  // TEMP points here
  CQuayloCfg registry_;
};

TEST_F(SettingsTest, WritesTheLinesInOrderWithoutPasswords) {
  CDeployTargetCfg& t = wl61();
  t.tempDir = "/work/tmp";
  t.bCleanBefore = true;
  t.bEditXML = true;
  t.bStopOnError = true;
  t.bJ2EEModule = "EAR";
  t.bJ2EEVersion = "1.3";
  // An equals sign in a value needs no escape, because reading splits a line at its first one.
  t.getProperties().at("DB Vendor").value = "a=b";
  std::string error;
  ASSERT_TRUE(settings::writeSettings(t, &error)) << error;
  EXPECT_EQ(path(), temp_.str() + "/tessary.properties");
  // The fixed settings come first and the properties follow in registry order; Password, third of
  // the four, is left out. Lines end in CR LF, and an empty setting such as baseDir still gets its
  // line.
  EXPECT_EQ(readFile(path()),
            "name=Weblogic 6.1\r\nclass=deploy.weblogic61\r\ntempDir=/work/tmp\r\nbaseDir=\r\n"
            "cleanAfter=False\r\ncleanBefore=True\r\ncompileSources=False\r\neditXML=True\r\nmedia=False\r\n"
            "startCompilation=False\r\nj2eeModule=EAR\r\nj2eeVersion=1.3\r\nstopOnError=True\r\n"
            "Weblogic 6.1 Home Directory=/opt/bea\r\nJDK Root Directory=/usr/lib/jvm\r\nDB Vendor=a=b\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path().c_str(), &st), 0);
  // Only the owner may read or write the file, whatever the umask of the process.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // One entry in the folder means that writing left no temporary file beside the settings.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_.path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, RoundTripRestoresSettingsAndPropertiesOfTheNamedTarget) {
  CDeployTargetCfg& t = wl61();
  t.tempDir = "/w";
  t.baseDir = "/b";
  t.bCleanAfter = t.bCompileSources = t.bMedia = t.bStartCompilation = true;
  t.bJ2EEModule = "WAR";
  t.bJ2EEVersion = "1.2";
  // Changed from the configured class, so the check below proves that the file's class line
  // overrides the configuration.
  t.setClass("deploy.weblogic60");
  t.getProperties().at("JDK Root Directory").value = "/jdk";
  ASSERT_TRUE(settings::writeSettings(t));

  // A later run: the same configuration, fresh values.
  CQuayloCfg fresh;
  fillRegistry(fresh);
  // Set on the reading side to show that a file without a Password line leaves the value already
  // there.
  fresh.getTargets().at("Weblogic 6.1").getProperties().at("Password").value = "keep";

  CDeployTargetCfg* current = settings::readSettings(fresh);
  // Compares addresses: the result points into the registry, so it is valid only as long as the
  // registry is, and changes through it change the registry.
  ASSERT_EQ(current, &fresh.getTargets().at("Weblogic 6.1"));
  EXPECT_EQ(fresh.getTargets().at("Weblogic 5.1").tempDir, "");
  EXPECT_EQ(current->getClass(), "deploy.weblogic60");
  EXPECT_EQ(current->tempDir, "/w");
  EXPECT_EQ(current->baseDir, "/b");
  EXPECT_TRUE(current->bCleanAfter && current->bCompileSources && current->bMedia &&
              current->bStartCompilation);
  EXPECT_FALSE(current->bCleanBefore || current->bEditXML || current->bStopOnError);
  EXPECT_EQ(current->bJ2EEModule, "WAR");
  EXPECT_EQ(current->bJ2EEVersion, "1.2");
  EXPECT_EQ(current->getProperties().at("JDK Root Directory").value, "/jdk");
  // Reading replaces the chosen value and keeps totalValue from the configuration, so the list of
  // choices of an Enum is not lost.
  EXPECT_EQ(current->getProperties().at("JDK Root Directory").totalValue, "/usr/lib/jvm");
  EXPECT_EQ(current->getProperties().at("Password").value, "keep");
}

TEST_F(SettingsTest, ReadingAppliesLinesAsTheyCome) {
  // LF and CR LF ends, a line without "=", a value holding "=", Booleans as numbers and in
  // any case, an old Password line.
  writeFile(path(),
            "whatever=Weblogic 6.1\nbaseDir=/b\r\nno separator here\n\r\neditXML=tRUE\ncleanBefore=-1\n"
            "media=0\nstopOnError=2.5\nDB Vendor=x=y=z\r\nPassword=old\nclass=c");
  CDeployTargetCfg* current = settings::readSettings(registry_);
  // The key of the first line is not looked at: "whatever=" selects the target just as "name="
  // does.
  ASSERT_EQ(current, &wl61());
  EXPECT_EQ(current->baseDir, "/b");
  EXPECT_TRUE(current->bEditXML);
  // A number counts as true unless it is zero, so -1 and 2.5 give true and 0 gives false.
  EXPECT_TRUE(current->bCleanBefore);
  EXPECT_FALSE(current->bMedia);
  EXPECT_TRUE(current->bStopOnError);
  EXPECT_EQ(current->getProperties().at("DB Vendor").value, "x=y=z");
  EXPECT_EQ(current->getProperties().at("DB Vendor").totalValue, "ORACLE");
  // Passwords are never written, but a line holding one is still applied when read.
  EXPECT_EQ(current->getProperties().at("Password").value, "old");
  // The last line has no line end and is applied all the same.
  EXPECT_EQ(current->getClass(), "c");
}

// The working directory is read absolute: a relative one would mean another folder in each
// script, which runs elsewhere.
TEST_F(SettingsTest, TheWorkingDirectoryIsReadAbsolute) {
  const struct {
    std::string line;
    std::string tempDir;
  } cases[] = {
      {"tempDir=/w/./x/../y/", "/w/y"},
      {"tempDir=work", (fs::current_path() / "work").string()},
      {"tempDir=", ""},  // step 0 puts the temporary folder in
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    writeFile(path(), "name=Weblogic 6.1\n" + c.line + "\n");
    // The pointer is used unchecked, which holds because the first line names a target that
    // fillRegistry added.
    EXPECT_EQ(settings::readSettings(registry_)->tempDir, c.tempDir);
  }
}

// Where reading stops: what was applied stays, nothing is added, the first target is used,
// and the report says where and why.
TEST_F(SettingsTest, ReadingStopsAndFallsBackToTheFirstTarget) {
  using R = settings::ReadReport;
  struct Case {
    const char* text;
    const char* baseDirAfter;  // of Weblogic 6.1
    R::Outcome outcome;
    std::size_t line;
    const char* reason;
  } kCases[] = {
      {"", "", R::kNotUsed, 0, "it is empty"},
      {"name=Removed Target\nbaseDir=/b\n", "", R::kNotUsed, 0,
       "it names the target 'Removed Target', which the configuration does not have"},
      {"no separator\nbaseDir=/b\n", "", R::kNotUsed, 0, "its first line names no target"},
      {"name=Weblogic 6.1\nbaseDir=/b\nGone Property=1\ntempDir=/t\n", "/b", R::kStopped, 3,
       "the target 'Weblogic 6.1' has no property 'Gone Property'"},
      {"name=Weblogic 6.1\nbaseDir=/b\n=empty key\ntempDir=/t\n", "/b", R::kStopped, 3,
       "the target 'Weblogic 6.1' has no property ''"},
      {"name=Weblogic 6.1\r\nbaseDir=/b\r\neditXML=yes\x1b\r\ntempDir=/t\n", "/b", R::kStopped, 3,
       "'editXML' takes True, False or a number, not 'yes\\x1b'"},
      {"name=Weblogic 6.1\nbaseDir=/b\nmedia=\ntempDir=/t\n", "/b", R::kStopped, 3,
       "'media' takes True, False or a number, not ''"},
      {"name=Weblogic 6.1\nbaseDir=/b\nmedia=inf\ntempDir=/t\n", "/b", R::kStopped, 3,
       "'media' takes True, False or a number, not 'inf'"},
      {"name=Weblogic 6.1\nbaseDir=/b\nj2eeModule=JAR\ntempDir=/t\n", "/b", R::kStopped, 3,
       "'j2eeModule' takes EAR, EJB-JAR or WAR, not 'JAR'"},
      {"name=Weblogic 6.1\nbaseDir=/b\nj2eeVersion=1.4\ntempDir=/t\n", "/b", R::kStopped, 3,
       "'j2eeVersion' takes 1.2 or 1.3, not '1.4'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // The registry is shared by all cases, and a stopped one leaves "/b" behind, so both fields
    // are emptied first.
    wl61().baseDir.clear();
    wl61().tempDir.clear();
    writeFile(path(), c.text);
    R report;
    // Even when lines were already applied to Weblogic 6.1, a stopped reading returns the first
    // target.
    EXPECT_EQ(settings::readSettings(registry_, path(), &report), &wl51());
    EXPECT_EQ(wl61().baseDir, c.baseDirAfter);
    EXPECT_EQ(wl61().tempDir, "");
    EXPECT_EQ(registry_.getTargets().size(), 2u);
    // An unknown key such as "Gone Property" is reported and does not become a new property.
    EXPECT_EQ(wl61().getProperties().size(), 4u);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.line, c.line);
    EXPECT_EQ(report.reason, c.reason);
    EXPECT_EQ(report.path, path());
  }

  writeFile(path(), "name=Weblogic 6.1\nbaseDir=/b\n");
  R report;
  EXPECT_EQ(settings::readSettings(registry_, path(), &report), &wl61());
  EXPECT_EQ(report.outcome, R::kRead);
  EXPECT_EQ(report.target, "Weblogic 6.1");
}

TEST_F(SettingsTest, NoFileOrNoPlainFileSelectsTheFirstTarget) {
  settings::ReadReport report;
  EXPECT_EQ(settings::readSettings(registry_, path(), &report), &wl51());
  EXPECT_EQ(report.outcome, settings::ReadReport::kNoFile);
  CQuayloCfg empty;
  // A registry without targets has nothing to fall back to, so callers must be ready for null.
  EXPECT_EQ(settings::readSettings(empty), nullptr);

  // A link at the file's place is not read, and writing replaces the link, not its target.
  std::string victim = (temp_.path() / "victim").string();
  // The linked file holds valid settings; were the link followed, Weblogic 6.1 would be selected
  // and baseDir set.
  writeFile(victim, "name=Weblogic 6.1\nbaseDir=/evil\n");
  fs::create_symlink(victim, path());
  EXPECT_EQ(settings::readSettings(registry_, path(), &report), &wl51());
  EXPECT_EQ(report.reason, "it is a symbolic link");
  EXPECT_EQ(wl61().baseDir, "");
  ASSERT_TRUE(settings::writeSettings(wl61()));
  EXPECT_FALSE(fs::is_symlink(path()));
  // The unchanged text shows that the write did not go through the link.
  EXPECT_EQ(readFile(victim), "name=Weblogic 6.1\nbaseDir=/evil\n");

  fs::remove(path());
  fs::create_directory(path());
  EXPECT_EQ(settings::readSettings(registry_, path(), &report), &wl51());
  EXPECT_EQ(report.reason, "it is not a plain file");
}

TEST_F(SettingsTest, AFailedWriteReportsAndKeepsTheOldFile) {
  std::string error;
  // The parent folder is missing and is not created; the error names the path that could not be
  // written.
  EXPECT_FALSE(settings::writeSettings(wl61(), temp_.str() + "/missing/tessary.properties", &error));
  EXPECT_NE(error.find("/missing/tessary.properties"), std::string::npos) << error;

  writeFile(path(), "name=Weblogic 5.1\r\n");
  // Takes away the right to create or replace entries in the folder, while the file itself stays
  // writable. Writing into the old file directly would still succeed, so the expected failure
  // shows that the new text does not go there first.
  fs::permissions(temp_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  bool ok = settings::writeSettings(wl61(), &error);
  // Restored before any check can leave the test, since a folder without write permission cannot
  // be emptied. The result is kept in ok until then.
  fs::permissions(temp_.path(), fs::perms::owner_all);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find(path()), std::string::npos) << error;
  EXPECT_EQ(readFile(path()), "name=Weblogic 5.1\r\n");
}

// A line break would end a line early and make the rest a setting of its own on the next run.
TEST_F(SettingsTest, AValueWithALineBreakIsRefusedNamingItsSetting) {
  writeFile(path(), "name=Weblogic 5.1\r\n");
  const struct {
    const char* name;
    std::function<void(CDeployTargetCfg&)> set;
  } cases[] = {
      {"DB Vendor",
       [](CDeployTargetCfg& t) {
         // Written as it stands, this value would become two lines, and the next run would read
         // the second as a JDK Root Directory of "/evil".
         t.getProperties().at("DB Vendor").value = "h\r\nJDK Root Directory=/evil";
       }},
      {"tempDir", [](CDeployTargetCfg& t) { t.tempDir = "/tmp/a\nbaseDir=/evil"; }},
      {"baseDir", [](CDeployTargetCfg& t) { t.baseDir = "lone\rreturn"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDeployTargetCfg& t = wl61();
    c.set(t);
    std::string error;
    EXPECT_FALSE(settings::writeSettings(t, &error));
    EXPECT_EQ(error, std::string("the value of '") + c.name + "' holds a line break");
    // The refusal comes before the existing file is touched.
    EXPECT_EQ(readFile(path()), "name=Weblogic 5.1\r\n");
    // All three are emptied because t is the registry's own target; a break left from this case
    // would otherwise be the one reported in the next.
    t.getProperties().at("DB Vendor").value = t.tempDir = t.baseDir = "";
  }
  // A password is never written, so its line breaks do not matter.
  wl61().getProperties().at("Password").value = "a\nb";
  EXPECT_TRUE(settings::writeSettings(wl61()));
}

TEST_F(SettingsTest, AClassReadFromTheFileRemembersItsLine) {
  writeFile(path(), "name=Weblogic 6.1\r\ntempDir=/t\r\nclass=deploy.nothing\r\n");
  ASSERT_EQ(settings::readSettings(registry_), &wl61());
  // The class stands on the third line, and classOrigin records it as path and line number, so a
  // later message can point there.
  EXPECT_EQ(wl61().classOrigin, path() + ":3");
  // Huge files are not read at all.
  writeFile(path(), "name=Weblogic 6.1\r\nbaseDir=" + std::string(5 << 20, 'x') + "\r\n");
  // The value alone is 5 << 20, or 5,242,880, characters long. The whole file is passed over, so
  // even its valid first line does not select a target.
  EXPECT_EQ(settings::readSettings(registry_), &wl51());
  EXPECT_EQ(wl61().baseDir, "");
}

// An empty key or an empty value is still a pair; only a line without any equals sign gives no
// result. So "=v" reaches the reader as an empty key, which it refuses as an unknown property.
TEST(SplitSetting, SplitsAtTheFirstEquals) {
  using settings::splitSetting;
  EXPECT_EQ(splitSetting("a=b=c"), std::make_pair(std::string("a"), std::string("b=c")));
  EXPECT_EQ(splitSetting("=v"), std::make_pair(std::string(), std::string("v")));
  EXPECT_EQ(splitSetting("k="), std::make_pair(std::string("k"), std::string()));
  EXPECT_FALSE(splitSetting("no separator").has_value());
}

}  // namespace
