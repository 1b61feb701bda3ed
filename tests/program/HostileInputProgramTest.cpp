// Hostile and broken input given to the real program: each gives its message and exit code,
// and none crashes, hangs, writes through a link or lets input steer the terminal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Cases that run with this target set no DEPLOY_PASSWORD, while both that name Weblogic 6.1 do.
const char* const kTarget = "Web Server (J2EE 1.2)";
// A run that deploys copies its WAR nowhere, so that no server's folder is touched.
const char* const kNoCopy = "Destination Directory=";

// A valid model, so that in a case using it the message can only come from the other input under
// test.
std::string sample() { return testsupport::sourcePath("examples/shop/model.xml").string(); }

std::string model(const std::string& body) {
  return "<models>\n<model name='M'>\n" + body + "\n</model>\n</models>";
}

std::string deepPackages(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<package name='p'>\n";
  for (int i = 0; i < depth; ++i) text += "</package>";
  return model(text);
}

// A file of the given text in TEMP; its path.
std::string fixture(const fs::path& temp, const std::string& name, const std::string& text) {
  testsupport::writeFile(temp / name, text);
  return (temp / name).string();
}

// One row of the table. The arguments are a function because the run's folder exists only once its
// runner does; the row itself is built before that, so its texts can only say TEMP.
struct Case {
  const char* name;
  // Writes what the case needs into TEMP and gives the arguments.
  std::function<std::vector<std::string>(const fs::path& temp)> arguments;
  // In this table 1 stands for input or a folder that cannot be used, 2 for a bad option or option
  // value, 3 for a password with nowhere to go, 5 for a run that went on past an error, and 0 for
  // a run that finished.
  int exitCode;
  // What standard error must hold; TEMP stands for the run's TEMP folder.
  std::string err;
  // A value that is exactly TEMP becomes the run's folder; other values pass unchanged. The
  // default lets a row leave this out.
  std::map<std::string, std::string> environment = {};
};

// The shipped configuration with no property typed Password, written to TEMP/q.xml.
std::string untypedPassword(const fs::path& temp) {
  // The shipped file is only read; the changed copy goes to TEMP. Every Password type is taken
  // out, so no target in the copy has a property marked to receive the password.
  const std::string shipped = testsupport::readFile(testsupport::sourcePath("resources/files/quaylo.xml"));
  return fixture(temp, "q.xml", text::replaceAll(shipped, "<type>Password</type>", ""));
}

// A dry run without a target: enough for the rows that use it, since each must fail while the
// model is being read.
std::vector<std::string> withModel(const std::string& path) {
  return {"--model", path, "--batch", "--dry-run"};
}

TEST(HostileInputProgram, EachGivesItsMessageAndExitCode) {
  // 1,048,576 characters, well under the limit of 10,000,000 bytes for an attribute value, so the
  // name passes the parser and reaches the message about the supplier. The row captures it by
  // reference, so it must outlive the table.
  const std::string longName(1 << 20, 'N');
  const Case cases[] = {
      {"packages nested 100000 deep",
       [](const fs::path& t) { return withModel(fixture(t, "deep.xml", deepPackages(100000))); }, 1,
       "TEMP/deep.xml:257: elements are nested deeper than 256 levels\n"},
      {"/dev/zero as the model", [](const fs::path&) { return withModel("/dev/zero"); }, 1,
       "/dev/zero: cannot read the model document (it is not a regular file)\n"},
      {"KELM_MODEL naming a folder",
       [](const fs::path&) {
         // There is no --model here, so the path can come only from KELM_MODEL.
         return std::vector<std::string>{"--batch", "--dry-run"};
       },
       1,
       "TEMP: cannot read the model document (it is a folder)\n",
       {{"KELM_MODEL", "TEMP"}}},
      {"a model beyond the size limit",
       [](const fs::path& t) {
         // resize_file needs an existing file. The temporary stream creates it with one byte and
         // closes it at the end of this statement, before the size is changed.
         std::ofstream(t / "huge.xml").put('<');
         // 268,435,457 bytes, one more than 256 MB. Growing the file this way writes no data, so
         // on most file systems it takes almost no disk space.
         fs::resize_file(t / "huge.xml", (std::uintmax_t{256} << 20) + 1);
         return withModel((t / "huge.xml").string());
       },
       1, "TEMP/huge.xml: cannot read the model document (it is larger than 256 MB)\n"},
      {"an undefined entity",
       [](const fs::path& t) { return withModel(fixture(t, "m.xml", model("<class name='&eacute;'/>"))); }, 1,
       "TEMP/m.xml:3: not well-formed XML (Entity 'eacute' not defined"},
      {"an external entity",
       [](const fs::path& t) {
         return withModel(fixture(t, "m.xml",
                                  "<!DOCTYPE models [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>\n"
                                  "<models><model name='&x;'/></models>"));
       },
       1, "TEMP/m.xml:1: a DOCTYPE is not allowed: the file takes no DTD and no entities\n"},
      {"a second root element",
       [](const fs::path& t) { return withModel(fixture(t, "m.xml", "<models/>\n<models/>")); }, 1,
       "TEMP/m.xml:2: not well-formed XML (a second root element <models>)\n"},
      {"a dangling name of 1 MB with a C1 control",
       [&](const fs::path& t) {
         // The character reference is well-formed XML and yields the control character U+009B,
         // which must appear escaped in the message. The search for the escape byte below would
         // not catch it, so this row's expected text is what checks it.
         return withModel(fixture(
             t, "m.xml", model("<class name='A'><dependency supplier='&#x9b;" + longName + "'/></class>")));
       },
       1, "TEMP/m.xml:3: the supplier '\\u009bNNNN"},
      {"/dev/zero as the configuration",
       [](const fs::path&) {
         return std::vector<std::string>{"--config", "/dev/zero", "--list-targets"};
       },
       1, "cannot read the configuration file /dev/zero: it is not a regular file\n"},
      {"an undefined entity in the configuration",
       [](const fs::path& t) {
         return std::vector<std::string>{"--config", fixture(t, "q.xml", "<r>\n<t><name>&x;</name></t></r>"),
                                         "--list-targets"};
       },
       1, "the configuration file TEMP/q.xml:2:13 is not well-formed XML: Entity 'x' not defined"},
      {"an unknown element in the configuration",
       [](const fs::path& t) {
         // Here the column is where the element begins: "<t><name>A</name>" fills columns 1 to 17,
         // so <port/> starts at 18.
         return std::vector<std::string>{
             "--config", fixture(t, "q.xml", "<r>\n<t><name>A</name><port/></t></r>"), "--list-targets"};
       },
       1,
       "TEMP/q.xml:2:18: invalid XML config file: the element <port> in a target, which holds only "
       "<name>, <class> and <prop>\n"},
      {"a --target of 100 kB",
       [](const fs::path&) {
         // Only the first letters of the name are expected, because the message has to shorten it
         // to pass the line length check in the loop.
         return std::vector<std::string>{"--model", sample(), "--batch", "--target",
                                         std::string(100000, 'T')};
       },
       2, "j2eedeploy: --target: no target 'TTTT"},
      {"an escape sequence in --target",
       [](const fs::path&) {
         return std::vector<std::string>{"--model", sample(), "--batch", "--target", "\x1b[2Jgone"};
       },
       2, "j2eedeploy: --target: no target '\\x1b[2Jgone' in "},
      {"an escape sequence in an unknown option",
       [](const fs::path&) { return std::vector<std::string>{"--\x1b]0;title\x07"}; }, 2,
       "j2eedeploy: unknown option '--\\x1b]0;title\\x07'\n"},
      {"a settings file naming an unknown deployer",
       [](const fs::path& t) {
         // The class is on the second line, which is the line the message names. With no --target
         // given, the target comes from these settings.
         const std::string settings =
             fixture(t, "s.properties", std::string("name=") + kTarget + "\r\nclass=deploy.evil\r\n");
         return std::vector<std::string>{"--model", sample(), "--batch", "--settings", settings, "--dry-run"};
       },
       1,
       std::string("TEMP/s.properties:2: unknown deployer: the class \"deploy.evil\" of the target \"") +
           kTarget + "\"\n"},
      {"a settings file that is a FIFO",
       [](const fs::path& t) {
         ::mkfifo((t / "fifo.properties").c_str(), 0600);  // no writer: reading it would wait for ever
         // The target is named on the command line, so the run can finish with 0 without anything
         // from the settings.
         return std::vector<std::string>{
             "--model",  sample(), "--batch",  "--settings", (t / "fifo.properties").string(),
             "--target", kTarget,  "--dry-run"};
       },
       0, ""},
      {"a WebLogic password property without its type, in a dry run",
       [](const fs::path& t) {
         return std::vector<std::string>{"--config", untypedPassword(t), "--model",      sample(),
                                         "--batch",  "--target",         "Weblogic 6.1", "--dry-run"};
       },
       0,
       "The target 'Weblogic 6.1' needs a password, but TEMP/q.xml gives none of its properties the type "
       "Password: the dry run goes on, but a deployment cannot\n",
       {{"DEPLOY_PASSWORD", "secret"}}},
      {"a WebLogic password property without its type, deployed",
       [](const fs::path& t) {
         // The same configuration and password as in the dry run before it; only --yes in place of
         // --dry-run turns the warning into exit code 3. DEPLOY_PASSWORD is set, so what stops the
         // run is the untyped property and not an absent password.
         return std::vector<std::string>{"--config", untypedPassword(t), "--model",      sample(),
                                         "--batch",  "--target",         "Weblogic 6.1", "--yes"};
       },
       3,
       "j2eedeploy: the target 'Weblogic 6.1' needs a password, but TEMP/q.xml gives none of its "
       "properties the type Password, so DEPLOY_PASSWORD and --password-file have nowhere to go: write "
       "<type>Password</type> in its password property\n",
       {{"DEPLOY_PASSWORD", "secret"}}},
      {"a target without its class",
       [](const fs::path& t) {
         return std::vector<std::string>{
             "--config", fixture(t, "q.xml", "<r>\n  <t><name>Mine</name></t></r>"),
             "--model",  sample(),
             "--batch",  "--dry-run"};
       },
       1,
       "TEMP/q.xml:2:3: unknown deployer: the target \"Mine\" has no <class>; the classes are "
       "deploy.weblogic51, deploy.weblogic60, deploy.weblogic61, deploy.websphere35, deploy.websphere4, "
       "deploy.sunref20, deploy.tomcat32\n"},
      {"a --workdir of 120 kB that cannot be made",
       [](const fs::path&) {
         // A single path component of 120,000 characters is far beyond the 255 bytes that common
         // file systems allow, so the folder cannot be made even by a user who may write to the
         // root folder.
         return std::vector<std::string>{"--model",
                                         sample(),
                                         "--batch",
                                         "--target",
                                         kTarget,
                                         "--select",
                                         "all",
                                         "--set",
                                         kNoCopy,
                                         "--yes",
                                         "--no-settings",
                                         "--workdir",
                                         "/nonexistent/" + std::string(120000, 'w')};
       },
       1, "the working directory /nonexistent/wwww"},
      {"an attribute value beyond 10 MB",
       [](const fs::path& t) {
         // One byte more than the limit, yet the whole document is only about 10 MB, so the 256 MB
         // check on the file does not answer first.
         return withModel(fixture(t, "m.xml", model("<class name='" + std::string(10000001, 'C') + "'/>")));
       },
       1, "TEMP/m.xml:3: not well-formed XML (an attribute value of more than 10000000 bytes)\n"},
      {"a line break in a --set value",
       [](const fs::path&) {
         // Written as it stands, the value would end its line and the rest would read as a second
         // setting, JDK Root Directory. The run must leave the settings unwritten, and without
         // --no-settings or --settings it would write them to TEMP/tessary.properties.
         return std::vector<std::string>{"--model",
                                         sample(),
                                         "--batch",
                                         "--target",
                                         kTarget,
                                         "--select",
                                         "all",
                                         "--set",
                                         kNoCopy,
                                         "--set",
                                         "Deployment Unit Name=shop\r\nJDK Root Directory=nowhere"};
       },
       5,  // the deployment went on past that error
       "!!!error: the settings file TEMP/tessary.properties was not written: the value of 'Deployment Unit "
       "Name' "
       "holds a line break\n"},
  };
  // Each row gets its own runner and so its own folder; rows can reuse names such as m.xml and
  // q.xml without seeing each other's files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ProgramRunner runner;
    const std::string temp = runner.temp().string();
    for (const auto& [name, value] : c.environment) runner.environment[name] = value == "TEMP" ? temp : value;
    // The arguments are built first, which also writes the row's files, so they are in place when
    // the program starts.
    const testsupport::ProgramResult run = runner.run(c.arguments(runner.temp()));
    std::string expected = c.err;
    for (std::size_t at; (at = expected.find("TEMP")) != std::string::npos;) expected.replace(at, 4, temp);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.substr(0, 2000);
    // The expected text may stand anywhere in standard error, so a row can give just the start of
    // a message that is shortened or that ends in the parser's own words.
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err.substr(0, 2000);
    // No input steers the terminal or floods it.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    // Holds for the inputs of 100 kB and more too: a name or path has to be cut before it is
    // printed. A failure shows 100 characters of the line, to keep the test's own output short.
    for (const std::string& line : text::split(run.err, '\n'))
      EXPECT_LT(line.size(), 600u) << line.substr(0, 100);
    // No row may leave settings at the default place; for the line break row this shows that not
    // even a partial file was written.
    EXPECT_FALSE(fs::exists(runner.temp() / "tessary.properties"));
  }
}

// The link has to be there before the run. The settings path lies in a folder that does not exist,
// which gives the program an error to log and so leads it to the link.
TEST(HostileInputProgram, ALinkPlantedAtTheLogsPlaceLeavesItsTargetUntouched) {
  testsupport::ProgramRunner runner;
  testsupport::ScopedTempDir elsewhere(false);
  const fs::path victim = elsewhere.path() / ".profile";
  testsupport::writeFile(victim, "precious\n");
  fs::create_symlink(victim, runner.temp() / "j2eedeploy.log");

  // A settings file that cannot be written makes the run log an error, and go on, to the end
  // of a run that went past an error.
  const testsupport::ProgramResult run =
      runner.run({"--model", sample(), "--batch", "--target", kTarget, "--set", kNoCopy, "--settings",
                  (runner.temp() / "missing" / "s.properties").string()});
  // The refused log does not change the exit code: 5 still reports the settings error.
  EXPECT_EQ(run.exitCode, 5) << run.err;
  testsupport::expectInOrder(
      run.err, {"!!!error: the settings file ", "j2eedeploy: the log file " +
                                                    (runner.temp() / "j2eedeploy.log").string() +
                                                    " is not written: it is a symbolic link\n"});
  // Reading the target directly shows that nothing was appended or truncated through the link; the
  // next check, which does not follow links, shows that the link was not replaced by a real log
  // either.
  EXPECT_EQ(testsupport::readFile(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(runner.temp() / "j2eedeploy.log"));
}

}  // namespace
