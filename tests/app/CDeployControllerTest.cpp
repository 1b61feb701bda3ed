/*
 * Drives the deployment wizard's controller through its steps and checks what each step leaves in
 * the view, the target configuration and the recorded messages. A test builds its own
 * WizardHarness, sets the view's fields, and moves with next() and back() over page 0 (target
 * selection), 1 (property grid), 2 (web tree), 3 (EJB tree) and 4 (summary). Values pass from the
 * view into the repository's target entry at step 0, and the target object is built on leaving
 * step 1. Resource strings, the executable folder and the placeholder template are set through
 * free functions outside the harness, so tests that change the first two put them back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "WizardHarness.h"
#include "app/CDeployController.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "targets/CSunRefImpl20Target.h"
#include "targets/CWebLogic60Target.h"

namespace {

namespace fs = std::filesystem;
using apptest::prop;
using apptest::WizardHarness;

// These names are both the text chosen in the view and the keys looked up in getTargets(), so they
// must match the configuration exactly.
const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";
const char* const kTomcat = "Web Server (J2EE 1.2)";

TEST(WizardSteps, LoadOffersEveryTargetAndTheFirstOneWithoutASettingsFile) {
  WizardHarness h;
  h.load();
  std::vector<std::string> names;
  for (const auto& entry : h.quaylo.getTargets()) names.push_back(entry.key);
  EXPECT_EQ(h.view.targetNames(), names);
  // With no settings file the choice falls on the first entry in the repository's own order.
  EXPECT_EQ(h.view.targetText(), names.front());
  EXPECT_EQ(h.view.workingDirectory(), platform::tempDir());
  EXPECT_EQ(h.view.moduleText(), "EAR");
  EXPECT_TRUE(h.view.isJ2ee13Selected());
  EXPECT_FALSE(h.view.isEditXmlChecked());
  EXPECT_EQ(h.view.page(), 0);
  EXPECT_FALSE(h.view.isBackEnabled());
  EXPECT_TRUE(h.view.isNextEnabled());
  EXPECT_FALSE(h.view.isFinishEnabled());
  EXPECT_EQ(h.view.cell(0, 0), "Property");
  EXPECT_EQ(h.view.cell(0, 1), "Value");
  // Integer division gives 3127, less 400 is 2727. The second column takes the remaining 3528, so
  // the two together fill 6255.
  EXPECT_EQ(h.view.columnWidth(0), 6255 / 2 - 400);
  EXPECT_EQ(h.view.columnWidth(1), 6255 - (6255 / 2 - 400));
}

TEST(WizardSteps, SettingsFileChoosesTheTargetAndFillsStepZero) {
  WizardHarness h;
  const std::string work = (h.temp.path() / "work").string();
  fs::create_directories(work);
  // The file must exist before load() reads it. Its lines end in CRLF, and a target property such
  // as Host Name follows the fixed keys under its own name.
  testsupport::writeFile(h.settingsPath,
                         "name=Weblogic 6.1\r\nclass=deploy.weblogic61\r\ntempDir=" + work +
                             "\r\neditXML=True\r\n" +
                             "media=True\r\nj2eeModule=WAR\r\nj2eeVersion=1.2\r\nHost Name=wls.example\r\n");
  h.load();
  EXPECT_EQ(h.view.targetText(), "Weblogic 6.1");
  EXPECT_EQ(h.view.workingDirectory(), work);
  EXPECT_TRUE(h.view.isEditXmlChecked());
  EXPECT_TRUE(h.view.isMediaChecked());
  EXPECT_EQ(h.view.moduleText(), "WAR");
  EXPECT_TRUE(h.view.isJ2ee12Selected());
  h.next();
  // Host Name is no field of step 0, so its value shows only once Next has filled the grid of step
  // 1.
  EXPECT_EQ(h.view.cell(h.rowOf("Host Name"), 1), "wls.example");
}

TEST(WizardSteps, StepOneStoresTheSelectionPage) {
  WizardHarness h;
  h.load();
  h.view.selectTarget(kSunRI);
  const std::string deployDir = (h.temp.path() / "deploy").string();
  fs::create_directories(deployDir);
  // The blanks around the path must be gone from tempDir after Next.
  h.view.setWorkingDirectory("  " + deployDir + "  ");
  h.view.setMediaChecked(true);
  h.next();
  CDeployTargetCfg* cfg = h.controller->getTargetCfg();
  // The same pointer is expected, not an equal copy: what the wizard stores goes straight into the
  // repository's entry.
  ASSERT_EQ(cfg, h.quaylo.getTargets().find(kSunRI));
  EXPECT_EQ(cfg->tempDir, deployDir);
  // The test sets none of these four on the page, so they are the values a plain pass through step
  // 0 gives.
  EXPECT_TRUE(cfg->bCleanBefore && !cfg->bCleanAfter && cfg->bCompileSources && cfg->bStopOnError);
  EXPECT_TRUE(cfg->bMedia);
  EXPECT_FALSE(cfg->bEditXML);
  EXPECT_EQ(cfg->bJ2EEModule, "EAR");
  EXPECT_EQ(cfg->bJ2EEVersion, "1.3");
  EXPECT_EQ(h.view.page(), 1);
  EXPECT_TRUE(h.view.isBackEnabled());
}

// The English string table while it lives, the texts of none again after (as the other tests
// expect).
struct EnglishTexts {
  // A library that does not open is passed on as nullptr, which loads no texts. The library itself
  // is a local that ends with this constructor, while the tests read the strings later.
  EnglishTexts() {
    std::optional<platform::ResourceLibrary> english =
        platform::ResourceLibrary::open(platform::exeDir(), "en");
    platform::loadResourceStrings(english ? &*english : nullptr);
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later tests
  // do not inherit the English texts.
  ~EnglishTexts() { platform::loadResourceStrings(nullptr); }
};

// Step 0's Next takes the box as an absolute folder, once: the scripts run in other folders.
TEST(WizardSteps, TheWorkingDirectoryIsAFolderMadeAbsoluteAtStepZerosNext) {
  const EnglishTexts texts;
  // In the dotted case "@/a/./b/../" folds to "@/a/" and then loses its last separator. The folder
  // b is not created by the test, so the result cannot rest on its being there.
  const struct {
    const char* name;
    std::string typed;  // "@" stands for the scratch folder
    std::deque<bool> answers;
    bool leaves;       // Next reaches step 1
    std::string used;  // the folder stored and shown, "" when step 0 stays
    std::string said;  // a piece of the message or question, "" for none
  } cases[] = {
      {"empty", "", {}, false, "", "The working directory is empty."},
      {"blank", "   ", {}, false, "", "The working directory is empty."},
      {"absolute with dots and a separator at its end", "@/a/./b/../", {}, true, "@/a", ""},
      {"relative to the current folder", "relative", {}, true, "@/a", ""},
      {"missing, created after Yes",
       "@/new/deep",
       {true},
       true,
       "@/new/deep",
       "The working directory @/new/deep does not exist. Create it?"},
      {"missing, No keeps step 0", "@/refused", {false}, false, "", "@/refused does not exist. Create it?"},
      {"a file", "@/file", {}, false, "", "The working directory @/file is no folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WizardHarness h;
    h.load();
    const std::string scratch = h.temp.path().string();
    // Puts the scratch folder in place of each "@". The loop ends because every pass removes one
    // mark and the scratch path is taken to contain none.
    auto resolve = [&](std::string text) {
      for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, scratch);
      return text;
    };
    fs::create_directories(h.temp.path() / "a");
    testsupport::writeFile(h.temp.path() / "file", "x");
    std::string typed = resolve(c.typed);
    // The typed text becomes the way from the current folder to "a", so "@/a" comes out only if
    // Next resolves it against that same folder.
    if (typed == "relative") typed = fs::relative(h.temp.path() / "a", fs::current_path()).string();
    h.view.selectTarget(kSunRI);
    h.view.setWorkingDirectory(typed);
    // Answers are queued before next(), since the question is asked inside that call.
    h.ui.answers = c.answers;
    EXPECT_EQ(h.next(), c.leaves);
    EXPECT_EQ(h.view.page(), c.leaves ? 1 : 0);
    // Messages and questions are gathered into one text, so an empty expectation proves that
    // neither appeared.
    std::string said;
    for (const auto& m : h.ui.messages) said += m.text + "\n";
    for (const auto& p : h.ui.prompts) said += p.text + "\n";
    if (c.said.empty())
      EXPECT_EQ(said, "");
    else
      EXPECT_NE(said.find(resolve(c.said)), std::string::npos) << said;
    // A case that stays on step 0 has no stored folder to compare. What matters is that a refused
    // folder was not created.
    if (!c.leaves) {
      EXPECT_FALSE(fs::exists(resolve("@/refused")));
      continue;
    }
    EXPECT_EQ(h.controller->getTargetCfg()->tempDir, resolve(c.used));
    EXPECT_EQ(h.view.workingDirectory(), resolve(c.used));
    // For the case answered Yes this shows that the folder, with its missing parent, was really
    // made.
    EXPECT_TRUE(fs::is_directory(resolve(c.used)));
  }
}

TEST(WizardSteps, TargetRestrictions) {
  // The starting module is WAR in each case, so EJB-JAR for Weblogic 5.1 shows a forced value,
  // while WAR for the Tomcat target is merely locked.
  struct Case {
    std::string target;
    bool j2ee12Enabled, j2ee13Enabled, moduleEnabled;
    std::string version, module, label;
  } cases[] = {
      {"WebSphere 4.0", true, false, true, "1.2", "WAR", "WebSphere"},
      {kSunRI, false, true, true, "1.3", "WAR", "SunRI"},
      {"Weblogic 5.1", true, false, false, "1.2", "EJB-JAR", "Weblogic 5.1"},
      {kTomcat, true, false, false, "1.2", "WAR", "tomcat32"},
      {"Weblogic 6.1", true, true, true, "1.3", "WAR", ""},
      {"Custom", true, true, true, "1.3", "WAR", ""},
  };
  for (bool start13 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target + (start13 ? " from 1.3" : " from 1.2"));
      WizardHarness h;
      // Added before toStep1() so that the target can be chosen there. It shows how a target
      // without special rules behaves.
      h.addTarget("Custom", {prop("Deployment Unit Name", "u", kPropString)});
      h.toStep1(c.target, "WAR", start13);
      EXPECT_EQ(h.view.isJ2ee12Enabled(), c.j2ee12Enabled);
      EXPECT_EQ(h.view.isJ2ee13Enabled(), c.j2ee13Enabled);
      EXPECT_EQ(h.view.isModuleEnabled(), c.moduleEnabled);
      // Targets open to both versions keep the starting choice, so their version column is not
      // read. Weblogic 6.1 started from 1.2 stays at 1.2, whereas WebSphere 4.0 started from 1.3
      // is moved to 1.2.
      const bool kept = c.target == "Weblogic 6.1" || c.target == "Custom";
      const std::string expected = kept ? (start13 ? "1.3" : "1.2") : c.version;
      EXPECT_EQ(h.view.isJ2ee12Selected() ? "1.2" : "1.3", expected);
      EXPECT_EQ(h.view.moduleText(), c.module);
      // The label is not the target's name, and it is empty for targets that have none, Weblogic
      // 6.1 among them.
      EXPECT_EQ(h.controller->getCommon().getApplicationServer(), c.label);
    }
  }
}

// Next at step 0 must work out the restrictions afresh, switching controls on as well as off. Only
// the enabled state is undone; the module forced by the earlier target remains.
TEST(WizardSteps, RestrictionsAreLiftedWhenAnotherTargetIsChosen) {
  WizardHarness h;
  h.toStep1("Weblogic 5.1");
  h.back();
  h.view.selectTarget(kSunRI);
  h.next();
  EXPECT_TRUE(h.view.isModuleEnabled());
  EXPECT_TRUE(h.view.isJ2ee13Enabled());
  EXPECT_EQ(h.view.moduleText(), "EJB-JAR");  // kept from before, now changeable
}

TEST(WizardSteps, EjbJarPassesOverTheWebTree) {
  WizardHarness h;
  h.toStep1(kSunRI, "EJB-JAR");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.view.page(), 3);
  // The page shown and the controller's own step must agree after the jump from 1 to 3.
  EXPECT_EQ(h.controller->currentStep(), 3);
  EXPECT_TRUE(h.view.isFinishEnabled());
  // Finish is already possible here, yet Next stays open because the summary still follows.
  EXPECT_TRUE(h.view.isNextEnabled());
  EXPECT_EQ(h.view.webTree().count(), 0u);  // never filled
  EXPECT_NE(h.view.ejbTree().count(), 0u);
  // Back must skip the same page as Next did, or it would land on a web tree that was never
  // filled.
  ASSERT_TRUE(h.back());
  EXPECT_EQ(h.view.page(), 1);
  EXPECT_FALSE(h.view.isFinishEnabled());
}

TEST(WizardSteps, WarPassesOverTheEjbTree) {
  WizardHarness h;
  h.toStep1(kSunRI, "WAR");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.view.page(), 2);
  EXPECT_FALSE(h.view.isFinishEnabled());
  EXPECT_NE(h.view.webTree().count(), 0u);
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.view.page(), 4);
  EXPECT_TRUE(h.view.isFinishEnabled());
  // The summary is the last page, so Finish is the only way forward.
  EXPECT_FALSE(h.view.isNextEnabled());
  EXPECT_EQ(h.view.ejbTree().count(), 0u);  // never filled
  EXPECT_NE(h.view.summaryText(), "");
  ASSERT_TRUE(h.back());
  EXPECT_EQ(h.view.page(), 2);
}

TEST(WizardSteps, WeblogicWithoutARealPasswordStaysOnStepOne) {
  // The eight asterisks are the mask the summary prints for a password. Read back as a value, they
  // must count as no password at all.
  for (const std::string password : {"", "********"}) {
    SCOPED_TRACE("password '" + password + "'");
    WizardHarness h;
    // Set in the repository before toStep1(), because the grid of step 1 is filled from there.
    h.quaylo.getTargets().find("Weblogic 6.1")->getProperties().find("Password")->value = password;
    h.toStep1("Weblogic 6.1");
    // The cursor is parked on row 1 so that its move to row 3 after the refusal can be seen.
    h.view.setCurrentCell(1, 1);
    EXPECT_FALSE(h.next());
    EXPECT_EQ(h.view.page(), 1);
    EXPECT_EQ(h.controller->currentStep(), 1);
    // No target exists yet: the password check comes before the object is built.
    EXPECT_EQ(h.controller->getTarget(), nullptr);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, platform::resString(7));
    EXPECT_EQ(h.ui.messages[0].title, platform::resString(15));
    EXPECT_EQ(h.ui.messages[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(h.view.currentRow(), 3);
    EXPECT_EQ(h.view.cell(h.rowOf("Password"), 1), "");

    // A typed password lets the wizard go on.
    h.type(h.rowOf("Password"), "weblogic");
    EXPECT_TRUE(h.next());
    EXPECT_EQ(h.view.page(), 2);
    EXPECT_NE(dynamic_cast<CWebLogic60Target*>(h.controller->getTarget()), nullptr);
    // Still the one message from the refused attempt; the second Next added none.
    EXPECT_EQ(h.ui.messages.size(), 1u);
  }
}

// A configuration that types no property Password gives the password nowhere to go: the
// message says so, naming the target, instead of asking for what cannot be typed.
TEST(WizardSteps, WeblogicWhosePasswordPropertyHasNoTypeSaysWhy) {
  const EnglishTexts texts;
  WizardHarness h;
  // The password is found by its property type, not by its name, so the value typed below into the
  // row called Password does not count.
  h.quaylo.getTargets().find("Weblogic 6.1")->getProperties().find("Password")->propType = kPropString;
  h.toStep1("Weblogic 6.1");
  h.type(h.rowOf("Password"), "weblogic");
  EXPECT_FALSE(h.next());
  EXPECT_EQ(h.controller->currentStep(), 1);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_NE(h.ui.messages[0].text.find("\"Weblogic 6.1\" needs a password, but "), std::string::npos)
      << h.ui.messages[0].text;
  EXPECT_NE(h.ui.messages[0].text.find("<type>Password</type>"), std::string::npos) << h.ui.messages[0].text;
}

TEST(WizardSteps, WeblogicFiveOneGatesBeforePassingOverTheWebTree) {
  WizardHarness h;
  h.toStep1("Weblogic 5.1");
  // This target forces EJB-JAR, so an accepted Next jumps from 1 to 3. The password check has to
  // come first, or the jump would get past it.
  EXPECT_FALSE(h.next());
  EXPECT_EQ(h.view.page(), 1);
  h.type(h.rowOf("Password"), "pw");
  EXPECT_TRUE(h.next());
  EXPECT_EQ(h.view.page(), 3);
}

TEST(WizardSteps, OtherTargetsLeaveWithAnEmptyPasswordAndNoMessage) {
  WizardHarness h;
  // A property of password type alone does not demand a value; the demand depends on the target.
  h.addTarget("Custom", {prop("Admin Password", "", kPropPassword), prop("Unit", "u", kPropString)});
  h.toStep1("Custom");
  EXPECT_TRUE(h.next());
  EXPECT_EQ(h.view.page(), 2);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST(WizardSteps, BackAndNextRebuildTheGridAndTheTarget) {
  WizardHarness h;
  h.toStep1(kSunRI);
  ASSERT_TRUE(h.next());
  // Both targets used here are served by the same class, so the cast alone cannot tell them apart
  // and isTomcat() has to.
  auto* first = dynamic_cast<CSunRefImpl20Target*>(h.controller->getTarget());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isTomcat());
  h.back();
  h.back();
  EXPECT_EQ(h.view.page(), 0);
  h.view.selectTarget(kTomcat);
  h.next();
  const PropertyMap& properties = h.quaylo.getTargets().find(kTomcat)->getProperties();
  // Row 0 holds the headings, so property i sits in row i + 1.
  ASSERT_EQ(h.view.rowCount(), static_cast<int>(properties.size()) + 1);
  for (std::size_t i = 0; i < properties.size(); ++i)
    EXPECT_EQ(h.view.cell(static_cast<int>(i) + 1, 0), properties.entryAt(i).key);
  // Back to step 1 keeps the grid as it was.
  h.next();
  h.back();
  EXPECT_EQ(h.view.rowCount(), static_cast<int>(properties.size()) + 1);
  h.next();
  auto* second = dynamic_cast<CSunRefImpl20Target*>(h.controller->getTarget());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isTomcat());
  // The shared settings must follow the new choice too, or the new target would work with the old
  // configuration.
  EXPECT_EQ(h.controller->getCommon().getCfg(), h.quaylo.getTargets().find(kTomcat));
}

TEST(WizardSteps, SecondPassThroughStepTwoLoadsEveryImageOnceAndSaysNothing) {
  WizardHarness h;
  h.toStep1(kSunRI);
  h.next();
  h.back();
  h.next();
  std::vector<std::string> keys;
  for (const auto& image : h.view.imageList().images()) keys.push_back(image.key);
  // Step 2 was entered twice, yet there are six keys and not twelve. The order is part of the
  // expectation.
  EXPECT_EQ(keys, (std::vector<std::string>{"Class", "Model", "Package", "Top", "No", "EJB"}));
  EXPECT_EQ(h.view.imageList().images()[0].file, platform::exeDir() + "/Icons/class.bmp");
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_TRUE(h.ui.prompts.empty());
  // The wait pointer was shown for each fill and taken back.
  EXPECT_EQ(h.view.mousePointer(), IWizardView::kDefaultPointer);
  EXPECT_EQ(h.view.pointerHistory().front(), IWizardView::kHourglass);
}

TEST(WizardSteps, MissingImagesEndTheLoadingQuietly) {
  testsupport::ScopedTempDir exe(false);
  std::filesystem::create_directories(exe.path() / "Icons");
  for (const char* file : {"class.bmp", "model.bmp"})
    std::filesystem::copy_file(platform::exeDir() + "/Icons/" + file, exe.path() / "Icons" / file);
  WizardHarness h;
  // The real folder is put back before the assertions, so a failing ASSERT cannot leave later
  // tests with the scratch one.
  const std::string realExe = platform::exeDir();
  platform::setExeDirForTesting(exe.str());
  h.toStep1(kSunRI);
  h.next();
  platform::setExeDirForTesting(realExe);
  // Class and Model load, then the missing third image, Package, ends the loading without a
  // message.
  ASSERT_EQ(h.view.imageList().images().size(), 2u);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST(WizardSteps, UnknownDeployerLeavesGoToStep) {
  WizardHarness h;
  // The class text selects the deployer. An unknown one makes next() throw to its caller when
  // leaving step 1, where the target is built.
  h.addTarget("Broken", {}).setClass("deploy.nothing");
  h.toStep1("Broken");
  try {
    h.next();
    FAIL() << "no error";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(), "unknown deployer");
  }
}

TEST(WizardSteps, SummaryMasksEveryPassword) {
  WizardHarness h;
  // An enum value lists its choices separated by commas and the summary prints the first, here
  // ORACLE. The empty password is masked like a filled one, so the summary does not reveal that it
  // is missing.
  h.addTarget("Custom", {prop("Unit", "shop", kPropString), prop("Admin Password", "", kPropPassword),
                         prop("Vendor", "ORACLE,DB2", kPropEnum)});
  h.toStep1("Custom", "WAR");
  // Changed after step 0 has stored its folder: the summary quotes the box as it stands, blanks
  // included, and not the stored tempDir.
  h.view.setWorkingDirectory(" /srv/as typed ");
  h.next();
  h.next();
  ASSERT_EQ(h.view.page(), 4);
  const std::string head =
      "*** Deployment Summary ***\r\nDeployment Target = Custom\r\nWorking Directory =  /srv/as typed \r\n"
      "Unit = shop\r\nAdmin Password = ********\r\nVendor = ORACLE\r\n\r\n";
  EXPECT_EQ(h.view.summaryText(), head + h.controller->getTarget()->getDeployList());
}

TEST(WizardSteps, SummaryMasksARealPasswordToo) {
  WizardHarness h;
  h.toStep1("Weblogic 6.1");
  h.type(h.rowOf("Password"), "s3cret");
  // Three steps are needed because both trees are visited, pages 2 and 3, before the summary.
  h.next();
  h.next();
  h.next();
  ASSERT_EQ(h.view.page(), 4);
  EXPECT_NE(h.view.summaryText().find("\r\nPassword = ********\r\n"), std::string::npos);
  EXPECT_EQ(h.view.summaryText().find("s3cret"), std::string::npos);
}

TEST(WizardSteps, FinishWritesTheSettingsWithoutThePassword) {
  WizardHarness h;
  h.toStep1("Weblogic 6.1", "EAR", false);
  h.type(h.rowOf("Password"), "s3cret");
  h.type(h.rowOf("Deployment Unit Name"), "shop");
  h.next();
  h.next();
  h.next();
  // No server is installed here: the deployment may stop at its first problem, answered No.
  // The settings are written before it starts.
  h.ui.defaultAnswer = false;
  ::testing::internal::CaptureStderr();  // the log's echo of the steps the deployment got through
  // A deployment that is given up ends by throwing ProcessEnded, which is an accepted outcome
  // here; any other exception still fails the test.
  try {
    h.controller->deploy();
  } catch (const platform::ProcessEnded&) {
  }
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Deploying to Weblogic 6.1..."), std::string::npos);
  const std::string settings = testsupport::readFile(h.settingsPath);
  // rfind with position 0 can match only at the very start, so this checks that name and class are
  // the first two lines.
  EXPECT_EQ(settings.rfind("name=Weblogic 6.1\r\nclass=deploy.weblogic61\r\n", 0), 0u);
  EXPECT_NE(settings.find("\r\nj2eeVersion=1.2\r\n"), std::string::npos);
  EXPECT_NE(settings.find("\r\nDeployment Unit Name=shop\r\n"), std::string::npos);
  EXPECT_EQ(settings.find("s3cret"), std::string::npos);
}

TEST(WizardSteps, TickingANodeTicksItsSubtreeAndAPlaceholderExplainsItself) {
  WizardHarness h;
  // Set here so that the expected wording does not depend on what an earlier test left behind.
  platform::setNoElementsTemplate(platform::kNoElementsTemplate);
  h.toStep1(kSunRI);
  h.next();
  // The tree is built by hand, apart from the view's own, so the handler is tested on a known
  // shape: category, project, then packages or a placeholder.
  SelectionTree tree;
  TreeNode* classes = tree.add(nullptr, "Java Classes", "Java Classes");
  TreeNode* pkg = tree.add(tree.add(classes, "m", "(Shop Project) Shop"), "p", "shop");
  TreeNode* leaf = tree.add(pkg, "c", "Util");
  TreeNode* servlets = tree.add(tree.add(nullptr, "Servlets", "Servlets"), "s", "(Shop Project) Shop");
  TreeNode* placeholder = tree.add(servlets, "x", "No 'Servlets' found in Kelm Model ");

  // The test sets the mark itself before the call; the handler's part is to carry it down to every
  // node below.
  classes->checked = true;
  h.controller->treeNodeChecked(classes);
  EXPECT_TRUE(pkg->checked && leaf->checked && pkg->parent()->checked);
  pkg->checked = false;
  h.controller->treeNodeChecked(pkg);
  EXPECT_FALSE(leaf->checked);
  EXPECT_TRUE(h.ui.messages.empty());

  // Ticked twice on purpose: the explanation comes each time and is not held back after the first.
  for (int i = 0; i < 2; ++i) {
    placeholder->checked = true;
    h.controller->treeNodeChecked(placeholder);
  }
  ASSERT_EQ(h.ui.messages.size(), 2u);
  // The text names the chosen target and the placeholder's parent node, which is why a target had
  // to be selected first.
  EXPECT_EQ(h.ui.messages[1].text,
            std::string("No supported 'Model Elements' were found for the targeted application server: '") +
                kSunRI + "', in the Kelm Model: '(Shop Project) Shop'");
  EXPECT_EQ(h.ui.messages[1].icon, platform::MessageIcon::Information);
  EXPECT_TRUE(placeholder->checked);
  // Ticked as part of its category, it says nothing.
  servlets->parent()->checked = true;
  // Only the node handed to the handler may explain itself, so a placeholder reached through its
  // category leaves the count at two.
  h.controller->treeNodeChecked(servlets->parent());
  EXPECT_EQ(h.ui.messages.size(), 2u);
}

}  // namespace
