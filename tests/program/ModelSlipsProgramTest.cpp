// Models that say what they lost: the real program warns of the slips of a model document,
// --strict makes them errors, and the summary says what the target leaves out and why.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace {

// One slip of each kind, each on a line of its own.
const char* const kSlips = R"(<models>
<model name='Shop' kinds='Java'>
<property set='Java' name='JavaModelType' value='Code'/>
<class name='OrderBean' stereotype='EJBImplementation'><attribute name='id' stereotype='EJBCmpField'/></class>
<component name='Order' stereotype='EJBEntityBean'>
<property set='J2EE' name='EJBPersistenceType' value='Container'/>
<property set='J2EE' name='EJBVersion' value='2'/>
<property set='J2EE' name='EJBRemoteInterfce' value='Shop::OrderBean'/>
<resides class='OrderBean'/>
</component>
<component name='Cart' stereotype='EJBSesionBean'/>
</model>
<model name='Tools' kinds='Java'>
<property set='Java' name='JavaModelType' value='code'/>
</model>
<database><table name='ORDERS' bean='Shop::Order'>
<column field='idd' name='ID'/>
</table></database>
</models>
)";

// This target takes the EJB 2.0 and message-driven beans of the sample, which makes it the
// counterpart to the two EJB 1.1 targets in the last test.
const char* const kTarget = "Sun J2EE Reference Implementation (J2EE 1.3)";

// Runs the same document three times: plainly, with --json and with --strict. The one table of
// slips yields the expected text for both the warnings and the errors.
TEST(ModelSlipsProgram, WarningsWithFileAndLineAndStrictMakesThemErrors) {
  testsupport::ProgramRunner runner;
  const std::string model = (runner.temp() / "slips.xml").string();
  testsupport::writeFile(model, kSlips);
  // The numbers are lines of kSlips, whose first line is <models> because the raw string starts
  // right after its opening parenthesis. Adding or removing a line there shifts every later
  // number. The entries must stay in ascending order, since the loops below join them in this
  // order and compare the whole text.
  const std::pair<int, std::string> slips[] = {
      {7, "the property J2EE/EJBVersion is '2', not '2.0' or '1.1' (did you mean '2.0'?)"},
      {8, "unknown J2EE property 'EJBRemoteInterfce'"},
      {11, "unknown stereotype 'EJBSesionBean' on a <component> (did you mean 'EJBSessionBean'?)"},
      {14, "the property Java/JavaModelType is 'code'; only 'Code' marks a Java code model"},
      {17, "the table 'ORDERS' maps the field 'idd', which the bean 'Shop::Order' does not have"},
  };

  // -q keeps the warnings, and only them here.
  testsupport::ProgramResult run =
      runner.run({"-q", "--model", model, "--batch", "--target", kTarget, "--select", "all", "--dry-run"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string warnings;
  for (const auto& [line, slip] : slips)
    warnings += model + ":" + std::to_string(line) + ": warning: " + slip + "\n";
  // Comparing all of stderr also catches an extra, repeated or reordered warning, which a search
  // for each message would miss.
  EXPECT_EQ(run.err, warnings);
  EXPECT_NE(run.out.find("*** Deployment Summary ***"), std::string::npos);

  // The JSON summary lists them among the run's warnings.
  run = runner.run(
      {"-q", "--json", "--model", model, "--batch", "--target", kTarget, "--select", "all", "--dry-run"});
  // The leading quote shows that the warning begins a JSON string, with the file and line still in
  // front of the message.
  EXPECT_NE(run.out.find("\"" + model + ":17: warning: the table 'ORDERS' maps the field 'idd'"),
            std::string::npos)
      << run.out;

  run = runner.run(
      {"-q", "--strict", "--model", model, "--batch", "--target", kTarget, "--select", "all", "--dry-run"});
  EXPECT_EQ(run.exitCode, 1);
  // The errors have the same form without the word warning. All five are expected, so --strict
  // must not stop at the first one.
  std::string errors;
  for (const auto& [line, slip] : slips) errors += model + ":" + std::to_string(line) + ": " + slip + "\n";
  EXPECT_EQ(run.err, errors);
  // With --strict the run ends before any summary is printed.
  EXPECT_EQ(run.out, "");
}

TEST(ModelSlipsProgram, TheSummaryEndsWithWhatTheTargetLeavesOut) {
  testsupport::ProgramRunner runner;
  const std::string sample = testsupport::sourcePath("examples/shop/model.xml").string();
  for (const char* target : {"WebSphere 4.0", "Weblogic 5.1"}) {
    SCOPED_TRACE(target);
    runner.environment["DEPLOY_PASSWORD"] = "unused";
    const testsupport::ProgramResult run =
        runner.run({"--model", sample, "--batch", "--target", target, "--select", "all", "--dry-run"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // For WebSphere 4.0 the first line reads: 5 EJB 2.0 beans are not shown: WebSphere 4.0 deploys
    // EJB 1.1. The second has the singular form for the one message-driven bean.
    const std::string note = std::string("5 EJB 2.0 beans are not shown: ") + target +
                             " deploys EJB 1.1\n1 message-driven bean is not shown: " + target +
                             " deploys EJB 1.1\n";
    // This must be fatal: with a shorter output the subtraction below would wrap around and substr
    // would throw.
    ASSERT_GE(run.out.size(), note.size());
    EXPECT_EQ(run.out.substr(run.out.size() - note.size()), note) << run.out;
  }
  const testsupport::ProgramResult all =
      runner.run({"--model", sample, "--batch", "--target", kTarget, "--select", "all", "--dry-run"});
  // The same sample on a target that leaves nothing out must not print the note at all.
  EXPECT_EQ(all.out.find("not shown"), std::string::npos) << all.out;
}

}  // namespace
