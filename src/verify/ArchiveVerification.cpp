/*
 * Turns the path of an archive into findings, and lists of such results into text or JSON.
 * verifyArchive opens the file, takes its kind from the first descriptor it finds and builds an
 * Application, which for an EAR also gets the modules that addEarModules manages to open.
 * ApplicationVerifier then checks that Application, while failures to open something are kept
 * beside it as findings made by refusal. describeResults and resultsAsJson read the finished
 * results without changing them.
 */
#include "verify/ArchiveVerification.h"

#include <memory>

#include "config/ModuleKind.h"
#include "platform/DeployError.h"
#include "platform/JsonWriter.h"
#include "platform/Text.h"
#include "tools/XmlValidation.h"
#include "verify/ApplicationVerifier.h"
#include "verify/ModuleFiles.h"
#include "verify/XmlDescriptor.h"
#include "verify/ZipArchive.h"

namespace verify {
namespace {

// Severity and line keep the defaults of Finding, since a refusal concerns a file as a whole.
Finding refusal(const std::string& file, const std::string& message) {
  Finding finding;
  finding.file = file;
  finding.message = message;
  return finding;
}

// The modules application.xml names, each opened from the EAR; one that cannot be opened
// is a finding, one that is missing is found by the application.xml check.
void addEarModules(Application& application, std::vector<Finding>& refused) {
  const ModuleFiles& ear = *application.ear;
  const char* const name = "META-INF/application.xml";
  if (!ear.contains(name)) return;
  std::string text;
  try {
    text = ear.read(name);
  } catch (const platform::DeployError&) {
    return;  // the descriptor check reports it
  }
  const XmlDescriptor descriptor(text);
  if (!descriptor.root()) return;
  for (pugi::xml_node module : descriptor.root().children("module")) {
    // The kind rests on a web child being there. Everything else is read as EJB, so a java or
    // connector module gives no uri and is skipped below.
    const bool web = static_cast<bool>(module.child("web"));
    const std::string uri = web ? XmlDescriptor::childText(module.child("web"), "web-uri")
                                : XmlDescriptor::childText(module, "ejb");
    if (uri.empty() || !ear.contains(uri)) continue;
    try {
      // openArchive runs before push_back, so when it throws, no half-made module is added and the
      // loop goes on with the next one.
      application.modules.push_back({web ? Module::Kind::Web : Module::Kind::Ejb, uri, ear.openArchive(uri)});
    } catch (const platform::DeployError& error) {
      refused.push_back(refusal(ear.where(uri), error.description()));
    }
  }
}

// Some Windows tools write "\" between the folders of an entry's name.
std::string backslashedDescriptor(const ModuleFiles& files) {
  // The first name found ends the search; without one, the empty result adds nothing to the
  // caller's message.
  for (const char* name : {"META-INF\\application.xml", "WEB-INF\\web.xml", "META-INF\\ejb-jar.xml"})
    if (files.contains(name))
      return std::string("; it holds \"") + name +
             "\", whose \"\\\" a server reads as a character of the name, not as \"/\" between folders";
  return {};
}

// Zero takes the plural too: "0 errors", "1 error", "2 errors".
std::string plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

std::string jsonString(const std::string& text) { return platform::JsonWriter::quoted(text); }

}  // namespace

ArchiveResult verifyArchive(const std::string& path) {
  ArchiveResult result;
  result.archive = path;
  // Set here for the early returns below; a completed run replaces the whole report, this flag
  // included.
  result.report.catalog = xmlvalidation::catalogConfigured();
  // A name with a line break or a terminal's escape in it stays on its line, as it is.
  const std::string shown = text::forMessage(path, 1024);
  std::unique_ptr<ModuleFiles> files;
  try {
    files = std::make_unique<ArchiveFiles>(ZipArchive::open(path), shown);
  } catch (const platform::DeployError& error) {
    result.report.findings.push_back(refusal(shown, error.description()));
    return result;
  }
  Application application;
  std::vector<Finding> refused;
  try {
    // The order decides when an archive holds several descriptors: one with both application.xml
    // and WEB-INF/web.xml is treated as an EAR.
    if (files->contains("META-INF/application.xml")) {
      result.kind = moduleKindText(ModuleKind::Ear);
      // addEarModules reads application.ear, so the files have to be moved there first; the local
      // pointer is null from here on.
      application.ear = std::move(files);
      addEarModules(application, refused);
    } else if (files->contains("WEB-INF/web.xml")) {
      result.kind = moduleKindText(ModuleKind::War);
      application.modules.push_back({Module::Kind::Web, "", std::move(files)});
    } else if (files->contains("META-INF/ejb-jar.xml")) {
      result.kind = moduleKindText(ModuleKind::EjbJar);
      application.modules.push_back({Module::Kind::Ejb, "", std::move(files)});
    } else {
      // On this branch nothing has been moved out of files, so backslashedDescriptor can still
      // look into it.
      result.report.findings.push_back(
          refusal(shown,
                  "holds no deployment descriptor: neither META-INF/application.xml, WEB-INF/web.xml nor "
                  "META-INF/ejb-jar.xml" +
                      backslashedDescriptor(*files)));
      return result;
    }
  } catch (const platform::DeployError& error) {
    result.report.findings.push_back(refusal(shown, error.description()));
    return result;
  }
  // The verifier keeps a reference to application, which therefore has to outlive run().
  result.report = ApplicationVerifier(application).run();
  // The assignment above replaces the report, so the refused modules can go in only now; they come
  // ahead of the verifier's own findings.
  result.report.findings.insert(result.report.findings.begin(), refused.begin(), refused.end());
  return result;
}

std::string describeResults(const std::vector<ArchiveResult>& results) {
  std::string text;
  for (const ArchiveResult& r : results) {
    text += text::forMessage(r.archive, 1024) + (r.kind.empty() ? "" : " (" + r.kind + ")") + ": ";
    if (r.report.findings.empty())
      text += "no findings\n";
    else
      text += plural(r.report.errors(), "error") + ", " + plural(r.report.warnings(), "warning") + "\n";
    for (const Finding& f : r.report.findings)
      text += std::string(f.severity == Severity::Error ? "  error: " : "  warning: ") + f.describe() + "\n";
  }
  return text;
}

std::string resultsAsJson(const std::vector<ArchiveResult>& results) {
  int errors = 0, warnings = 0;
  // One archive checked without a catalog turns this false for the whole document; an empty list
  // of results leaves it true.
  bool catalog = true;
  std::string archives;
  for (const ArchiveResult& r : results) {
    errors += r.report.errors();
    warnings += r.report.warnings();
    catalog = catalog && r.report.catalog;
    std::string findings;
    for (const Finding& f : r.report.findings) {
      // The comma goes in front of each element but the first, recognised by the string still
      // being empty, so the array never ends in a comma.
      findings += std::string(findings.empty() ? "" : ",") + "\n      {\"severity\": " +
                  jsonString(f.severity == Severity::Error ? "error" : "warning") +
                  ", \"file\": " + jsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
                  ", \"message\": " + jsonString(f.message) + "}";
    }
    // An archive without findings closes as "findings": []} on one line; otherwise the bracket
    // gets a line of its own.
    archives += std::string(archives.empty() ? "" : ",") + "\n    {\"archive\": " + jsonString(r.archive) +
                ", \"kind\": " + jsonString(r.kind) + ", \"errors\": " + std::to_string(r.report.errors()) +
                ", \"warnings\": " + std::to_string(r.report.warnings()) + ", \"findings\": [" + findings +
                (findings.empty() ? "]}" : "\n    ]}");
  }
  return "{\n  \"archives\": [" + archives + (archives.empty() ? "" : "\n  ") +
         "],\n  \"errors\": " + std::to_string(errors) + ",\n  \"warnings\": " + std::to_string(warnings) +
         ",\n  \"dtdValidation\": " + (catalog ? "true" : "false") + "\n}\n";
}

}  // namespace verify
