/*
 * Checks a J2EE application, made of an EAR, its modules or modules alone, and gathers what it
 * finds in one report. The run first collects the descriptors, checking each against its grammar
 * and parsing it on the way, then reads the beans of the EJB modules, and only then compares
 * descriptors with one another and with the archives. Later checks therefore look descriptors up
 * by name instead of reading them again. The classes of a module are listed on first need and
 * kept. Findings go through add into report_, which the run hands over at its end.
 */
#include "verify/ApplicationVerifier.h"

#include <algorithm>

#include "platform/DeployError.h"
#include "tools/XmlValidation.h"
#include "verify/ApplicationVerifierParts.h"

namespace verify {
namespace {

bool endsWith(const std::string& s, const char* suffix) { return s.ends_with(suffix); }

// The folder is given with its final slash, and only direct entries count: with "META-INF/",
// "META-INF/ejb-jar.xml" matches and "META-INF/old/ejb-jar.xml" does not.
bool inFolder(const std::string& name, const std::string& folder) {
  return name.rfind(folder, 0) == 0 && name.find('/', folder.size()) == std::string::npos;
}

bool isDescriptorName(const std::string& name) {
  return endsWith(name, ".xml") || endsWith(name, ".xmi") || endsWith(name, ".tld");
}

const char* const kWebApp22 = "-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN";
// The elements of Servlet 2.3 that a web.xml with the 2.2 DTD may still hold.
const std::vector<std::string> kNewerThan22 = {"filter", "filter-mapping", "listener", "ejb-local-ref"};

// Keeps the final slash, so a name can be appended directly: "ejb/shop.jar" gives "ejb/", and
// "shop.jar" gives an empty string.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The Class-Path of a manifest: its continuation lines joined, split at blanks.
std::vector<std::string> manifestClassPath(const std::string& manifest) {
  std::string joined;
  bool inClassPath = false;
  for (const std::string& line : text::lines(manifest)) {
    // The one blank that marks a continuation line is not part of the value: "Class-Path: a.jar
    // li" followed by " b/b.jar" joins to "a.jar lib/b.jar".
    if (inClassPath && !line.empty() && line[0] == ' ') {
      joined += line.substr(1);
      continue;
    }
    inClassPath = line.rfind("Class-Path:", 0) == 0;
    if (inClassPath) joined = line.substr(11);
  }
  std::vector<std::string> entries;
  // The blank after the colon and doubled blanks yield empty pieces, which are dropped.
  for (const std::string& entry : text::split(joined, ' '))
    if (!entry.empty()) entries.push_back(entry);
  return entries;
}

// The root element of each descriptor that the checks read by its name.
const struct {
  const char* file;
  // Carries its article because it goes into the message as it stands.
  const char* shownAs;
  // Compared with the root's name after any namespace prefix is taken off.
  const char* root;
} kRoots[] = {
    {"WEB-INF/web.xml", "a web.xml", "web-app"},
    {"META-INF/ejb-jar.xml", "an ejb-jar.xml", "ejb-jar"},
    {"META-INF/application.xml", "an application.xml", "application"},
};

// What a finding of the grammar check is about: the nearest element at or above the one it
// names that stands for something of the model, else the file.
std::vector<Subject> grammarSubjects(const XmlDescriptor& xml, const std::string& file,
                                     const std::vector<int>& path) {
  // The path holds child positions counted from 0 at the root, elements only: {1, 0} leads to the
  // first child element of the root's second. If a position does not exist, the walk stops at the
  // last element it reached.
  pugi::xml_node node = xml.root();
  for (int index : path) {
    pugi::xml_node child = node.first_child();
    for (int i = 0; child; child = child.next_sibling())
      if (child.type() == pugi::node_element && i++ == index) break;
    if (!child) break;
    node = child;
  }
  static const struct {
    const char* element;
    const char* namedBy;
    Subject::Kind kind;
  } kNamed[] = {
      {"servlet", "servlet-name", Subject::Kind::WebComponent},
      {"servlet-mapping", "servlet-name", Subject::Kind::WebComponent},
      {"filter", "filter-name", Subject::Kind::WebComponent},
      {"filter-mapping", "filter-name", Subject::Kind::WebComponent},
      {"listener", "listener-class", Subject::Kind::WebComponent},
      {"session", "ejb-name", Subject::Kind::Bean},
      {"entity", "ejb-name", Subject::Kind::Bean},
      {"message-driven", "ejb-name", Subject::Kind::Bean},
      {"weblogic-enterprise-bean", "ejb-name", Subject::Kind::Bean},
      {"weblogic-rdbms-bean", "ejb-name", Subject::Kind::Bean},
      {"ejb-ref", "ejb-ref-name", Subject::Kind::Reference},
      {"ejb-local-ref", "ejb-ref-name", Subject::Kind::Reference},
      {"ejb-reference-description", "ejb-ref-name", Subject::Kind::Reference},
  };
  std::vector<Subject> subjects;
  // Climbs to the root and adds each element that has its naming child, innermost first. A problem
  // inside an <ejb-ref> of a <session> gives the reference, then the bean, then the file. The
  // document node above the root is not an element, which ends the loop.
  for (; node && node.type() == pugi::node_element; node = node.parent())
    for (const auto& named : kNamed)
      if (std::string_view(node.name()) == named.element && node.child(named.namedBy))
        subjects.push_back({named.kind, XmlDescriptor::childText(node, named.namedBy)});
  subjects.push_back({Subject::Kind::File, file});
  return subjects;
}

}  // namespace

ApplicationVerifier::ApplicationVerifier(const Application& application) : application_(application) {}
ApplicationVerifier::~ApplicationVerifier() = default;

Report ApplicationVerifier::run() {
  report_ = {};
  // This is only the starting value: readDescriptor clears it when a descriptor was validated
  // without the catalog supplying its DTD.
  report_.catalog = xmlvalidation::catalogConfigured();
  for (const Module& module : application_.modules) {
    // A module without files gets no state, so the loops over modules_ can dereference files
    // without a test.
    if (!module.files) continue;
    auto state = std::make_unique<ModuleState>();
    state->module = &module;
    modules_.push_back(std::move(state));
  }
  if (application_.ear) checkNamesHeldOnce(*application_.ear);
  for (auto& module : modules_) checkNamesHeldOnce(*module->module->files);
  for (auto& module : modules_) collectDescriptors(*module->module->files, module.get(), module->web());
  if (application_.ear) collectDescriptors(*application_.ear, nullptr, false);

  // The beans of all EJB modules are read before the first check starts, so the order of the
  // modules does not decide which beans are known.
  for (auto& module : modules_)
    if (!module->web()) readBeans(*module);
  for (auto& module : modules_) {
    if (module->web()) {
      checkWebXml(*module);
      for (auto& d : module->descriptors)
        if (endsWith(d->name, ".tld")) checkTagLibrary(*module, *d);
      checkWeblogicXml(*module);
    } else {
      checkEjbJar(*module);
      checkWeblogicEjbJar(*module);
    }
    for (auto& d : module->descriptors) {
      if (endsWith(d->name, ".xmi")) checkHrefs(module.get(), *d);
      if (d->name == "META-INF/sun-j2ee-ri.xml") checkSunRi(*d);
      if (d->name == "META-INF/ibm-ejb-jar-bnd.xmi") checkWebSphereBindings(*module, *d);
    }
  }
  // The EAR must be present here, because both checks below dereference it.
  if (application_.ear) {
    checkApplicationXml();
    checkModulesHoldDescriptors();
    for (auto& d : earDescriptors_) {
      if (endsWith(d->name, ".xmi")) checkHrefs(nullptr, *d);
      // Its beans are known only from the modules (the EAR's own check before packing has none).
      if (d->name == "META-INF/sun-j2ee-ri.xml" && !modules_.empty()) checkSunRi(*d);
    }
  }
  return std::move(report_);
}

// ---- Descriptors -----------------------------------------------------------------------

// Of two entries of one name this check reads the first, the JDK the last.
void ApplicationVerifier::checkNamesHeldOnce(const ModuleFiles& files) {
  for (const auto& [name, count] : files.heldMoreThanOnce())
    add(Severity::Error, files.where(name), 0,
        "the archive holds " + std::to_string(count) +
            " entries of this name; tools differ on which one they read (the JDK reads the last), so the "
            "check cannot tell what the server gets");
}

void ApplicationVerifier::collectDescriptors(const ModuleFiles& files, ModuleState* module, bool web) {
  // A null module means the EAR itself, whose descriptors are kept apart from those of the
  // modules.
  auto& into = module ? module->descriptors : earDescriptors_;
  for (const std::string& name : files.names()) {
    if (!isDescriptorName(name)) continue;
    // Tag libraries are taken from any folder of a web module, other descriptors only directly
    // from META-INF or WEB-INF: "WEB-INF/tlds/shop.tld" is wanted, "WEB-INF/classes/log.xml" is
    // not.
    const bool wanted =
        inFolder(name, "META-INF/") || (web && inFolder(name, "WEB-INF/")) || (web && endsWith(name, ".tld"));
    if (!wanted) continue;
    // Held by pointer so that its address stays the same while the list grows; find hands out raw
    // pointers to it.
    auto d = std::make_unique<Descriptor>();
    d->files = &files;
    d->name = name;
    d->where = files.where(name);
    readDescriptor(*d);
    into.push_back(std::move(d));
  }
}

// Reads, validates and parses one descriptor. On an unreadable or malformed file xml stays null,
// yet the descriptor is still listed in the report and kept by the caller, so later checks must
// test ok() before they use its tree.
void ApplicationVerifier::readDescriptor(Descriptor& d) {
  report_.descriptors.push_back(d.where);
  std::string text;
  try {
    text = d.files->read(d.name);
  } catch (const platform::DeployError& error) {
    add(Severity::Error, d.where, 0, error.description());
    return;
  }
  xmlvalidation::Result result = xmlvalidation::checkText(text, d.where);
  // What Servlet 2.3 added is a warning of its own under the 2.2 DTD: checked again without it.
  const bool webXml22 = d.name == "WEB-INF/web.xml" && result.publicId == kWebApp22;
  if (webXml22) {
    xmlvalidation::Options options;
    options.setAside = kNewerThan22;
    result = xmlvalidation::checkText(text, d.where, options);
  }
  // Parsed only once the checker has found the text well-formed.
  if (result.wellFormed) d.xml = std::make_unique<XmlDescriptor>(text);
  d.grammarChecked = result.validated;
  // A catalog that does not resolve its DTD left it to the system's grammar.
  if (result.validated && !result.dtd) report_.catalog = false;
  const char* what = !result.wellFormed ? "not well-formed: "
                     : result.dtd       ? "not valid against its DTD: "
                                        : "";
  // The subjects need both the element's position from the checker and the parsed tree to follow
  // it in; without either the finding carries none.
  for (const xmlvalidation::Problem& problem : result.problems)
    add(Severity::Error, d.where, problem.line, what + problem.message,
        problem.element && d.ok() ? grammarSubjects(*d.xml, d.name, *problem.element)
                                  : std::vector<Subject>{});
  if (!result.wellFormed) return;
  if (result.unchecked) add(Severity::Warning, d.where, result.unchecked->line, result.unchecked->message);
  if (d.ok()) checkRoot(d);
  if (!webXml22 || !d.ok()) return;
  // Brings back, as warnings, the elements that the second check set aside. Each occurrence gets
  // its own, so two <filter> elements give two warnings.
  for (pugi::xml_node child : d.xml->root().children()) {
    const std::string name = child.name();
    if (std::find(kNewerThan22.begin(), kNewerThan22.end(), name) == kNewerThan22.end()) continue;
    add(Severity::Warning, d, child,
        "web.xml declares the Servlet 2.2 DTD, which has no <" + name +
            ">; a server that checks the file against it refuses it");
  }
}

// The checks read elements by their names: a document of another root, or of the right one
// under a namespace prefix, would pass unread.
void ApplicationVerifier::checkRoot(const Descriptor& d) {
  const pugi::xml_node root = d.xml->root();
  const std::string name = root.name();
  // For "j2ee:web-app" the local name is "web-app" and the prefix shown is "j2ee:". A wrong local
  // name is an error and hides the prefix warning, since only one of the two is reported.
  const auto colon = name.find(':');
  const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
  for (const auto& known : kRoots) {
    if (d.name != known.file) continue;
    if (local != known.root)
      add(Severity::Error, d, root,
          "the root element is <" + text::forMessage(name, 80) + ">; " + known.shownAs + " holds <" +
              known.root + ">");
    else if (colon != std::string::npos)
      add(Severity::Warning, d, root,
          "its elements carry the namespace prefix " + quoted(name.substr(0, colon + 1)) +
              ", which the check does not read: what they name is not checked");
  }
}

// A null module searches the EAR's descriptors. The result is null when there is none of that
// name, and otherwise still belongs to the list it was found in.
ApplicationVerifier::Descriptor* ApplicationVerifier::find(ModuleState* module, const std::string& name) {
  if (!module) return findInEar(name);
  for (auto& d : module->descriptors)
    if (d->name == name) return d.get();
  return nullptr;
}

ApplicationVerifier::Descriptor* ApplicationVerifier::findInEar(const std::string& name) {
  for (auto& d : earDescriptors_)
    if (d->name == name) return d.get();
  return nullptr;
}

// ---- Classes ---------------------------------------------------------------------------

const std::unordered_set<std::string>& ApplicationVerifier::classesOf(ModuleState& module) {
  // The flag is set before the reading starts, so a JAR that cannot be opened is not tried again,
  // nor warned about again, at the next lookup in this module.
  if (module.classesRead) return module.classes;
  module.classesRead = true;
  const ModuleFiles& files = *module.module->files;
  // The folder is cut off so that the names have the same form as entries of a JAR:
  // "WEB-INF/classes/shop/Cart.class" is kept as "shop/Cart.class".
  const std::string prefix = module.web() ? "WEB-INF/classes/" : "";
  for (const std::string& name : files.names()) {
    if (endsWith(name, ".class") && name.rfind(prefix, 0) == 0)
      module.classes.insert(name.substr(prefix.size()));
    // A web module contributes only JARs directly in WEB-INF/lib, an EJB module a JAR from any of
    // its folders.
    const bool carried = module.web() ? inFolder(name, "WEB-INF/lib/") : true;
    if (carried && endsWith(name, ".jar")) addArchiveClasses(module, files, name, module.classes);
  }
  addManifestClassPath(module, module.classes);
  return module.classes;
}

// Adds the class entries of one JAR but does not look into archives inside it. A JAR that fails to
// open is only a warning here, though a class it was to supply may then be reported as missing.
void ApplicationVerifier::addArchiveClasses(ModuleState&, const ModuleFiles& files, const std::string& name,
                                            std::unordered_set<std::string>& classes) {
  try {
    std::unique_ptr<ModuleFiles> jar = files.openArchive(name);
    for (const std::string& entry : jar->names())
      if (endsWith(entry, ".class")) classes.insert(entry);
  } catch (const platform::DeployError& error) {
    add(Severity::Warning, files.where(name), 0,
        error.description() + "; the classes in it are not looked at");
  }
}

// A module in an EAR also sees the JARs its manifest's Class-Path names.
void ApplicationVerifier::addManifestClassPath(ModuleState& module,
                                               std::unordered_set<std::string>& classes) {
  const ModuleFiles& files = *module.module->files;
  // Class-Path entries are resolved inside the EAR, so a module without one, or without a place in
  // it, has nothing to resolve them against.
  if (!application_.ear || module.module->uri.empty() || !files.contains("META-INF/MANIFEST.MF")) return;
  std::string manifest;
  try {
    manifest = files.read("META-INF/MANIFEST.MF");
  } catch (const platform::DeployError& error) {
    add(Severity::Warning, files.where("META-INF/MANIFEST.MF"), 0, error.description());
    return;
  }
  for (const std::string& entry : manifestClassPath(manifest)) {
    // Entries are relative to the module's own folder: "lib/util.jar" named by "ejb/shop.jar"
    // becomes "ejb/lib/util.jar". One that the EAR does not hold is passed over without a finding.
    const std::string path = folderOf(module.module->uri) + entry;
    if (application_.ear->contains(path)) addArchiveClasses(module, *application_.ear, path, classes);
  }
}

// Turns "shop.Cart" into "shop/Cart.class", the form that classesOf stores.
bool ApplicationVerifier::holdsClass(ModuleState& module, const std::string& className) {
  return classesOf(module).count(text::replaceAll(className, ".", "/") + ".class") != 0;
}

// Looks in the module itself first, then in the EJB modules. Classes of another web module do not
// count, because web modules do not share theirs.
bool ApplicationVerifier::applicationHoldsClass(ModuleState& module, const std::string& className) {
  if (holdsClass(module, className)) return true;
  for (auto& other : modules_)
    if (!other->web() && holdsClass(*other, className)) return true;
  return false;
}

void ApplicationVerifier::checkClass(ModuleState& module, const Descriptor& d, const pugi::xml_node& node,
                                     const std::string& what, const std::string& owner,
                                     std::vector<Subject> subjects, bool anyEjbModule) {
  const std::string className = XmlDescriptor::text(node);
  // The class goes first, ahead of the subjects that the caller passed, and is included even when
  // its name is empty.
  subjects.insert(subjects.begin(), Subject{Subject::Kind::Class, className});
  if (className.empty()) {
    add(Severity::Error, d, node, owner + " has an empty <" + what + ">", std::move(subjects));
    return;
  }
  // Classes of the platform come from the server, so no archive is expected to hold them.
  if (isPlatformClass(className)) return;
  // With anyEjbModule the search covers the EJB modules of the application as well; otherwise the
  // class must be visible to this module alone.
  if (anyEjbModule ? applicationHoldsClass(module, className) : holdsClass(module, className)) return;
  const std::string where = module.web() ? "in neither WEB-INF/classes nor a JAR in WEB-INF/lib"
                                         : "neither in the EJB JAR nor in a JAR it carries";
  const std::string text = "the " + what + " " + quoted(className) + " of " + owner + " is " + where;
  if (!anyEjbModule) return add(Severity::Error, d, node, text, std::move(subjects));
  // The interfaces that a reference of a lone module names may be the server's to give.
  if (hasEjbModules())
    add(Severity::Error, d, node, text + " nor in an EJB module of the application", std::move(subjects));
  else
    add(Severity::Warning, d, node, text + "; the server has to provide it", std::move(subjects));
}

// Counts only modules that have files, since the others never enter modules_.
bool ApplicationVerifier::hasEjbModules() const {
  return std::any_of(modules_.begin(), modules_.end(), [](const auto& m) { return !m->web(); });
}

// ---- application.xml -------------------------------------------------------------------

void ApplicationVerifier::checkApplicationXml() {
  Descriptor* d = findInEar("META-INF/application.xml");
  if (!d || !d->ok()) return;
  std::map<std::string, std::pair<std::string, int>> roots;  // context root, its module and line
  std::set<std::string> uris;
  // Where the grammar was checked, the missing <module> is left to that check, so it is not
  // reported twice.
  if (std::string_view(d->xml->root().name()) == "application" && !d->xml->root().child("module") &&
      !d->grammarChecked)
    add(Severity::Error, *d, d->xml->root(),
        "application.xml names no module, so a server has nothing of the EAR to deploy");
  for (pugi::xml_node module : d->xml->root().children("module")) {
    // Children other than the four module kinds, such as <alt-dd>, are skipped.
    for (pugi::xml_node part : module.children()) {
      const std::string kind = part.name();
      std::string uri;
      if (kind == "web")
        uri = XmlDescriptor::childText(part, "web-uri");
      else if (kind == "ejb" || kind == "java" || kind == "connector")
        uri = XmlDescriptor::text(part);
      else
        continue;
      if (uri.empty()) {
        add(Severity::Error, *d, part, "a <" + kind + "> module names no archive");
        continue;
      }
      // A repeated name is reported, but the checks below still run for the second entry, so its
      // context root is compared too.
      if (!uris.insert(uri).second)
        add(Severity::Error, *d, part, "application.xml names the module " + quoted(uri) + " twice");
      // An archive listed in toBePacked counts as present although the EAR does not contain it
      // yet.
      if (!application_.ear->contains(uri) && !application_.toBePacked.count(uri))
        add(Severity::Error, *d, part,
            "application.xml names the module " + quoted(uri) + ", which the EAR does not hold");
      if (kind != "web") continue;
      // Slashes at both ends are removed before comparing, so "/shop", "shop/" and "shop" are one
      // root. "/" becomes the empty string, and the message puts one slash back in front.
      std::string root = XmlDescriptor::childText(part, "context-root");
      const int line = d->xml->line(part.child("context-root"));
      while (!root.empty() && root.front() == '/') root.erase(root.begin());
      while (!root.empty() && root.back() == '/') root.pop_back();
      // The first module to use a root stays in the map, so a third one with the same root is
      // reported against the first and not the second.
      auto [at, fresh] = roots.emplace(root, std::make_pair(uri, line));
      if (!fresh)
        add(Severity::Error, d->where, line,
            "the web modules " + quoted(at->second.first) + " and " + quoted(uri) +
                " share the context root " + quoted("/" + root) + " (line " +
                std::to_string(at->second.second) + ")");
    }
  }
}

// A module without its descriptor gives the checks nothing to read. Before Java EE 5 (an
// application.xml of a DOCTYPE or of a version 1.x) a server refuses it.
void ApplicationVerifier::checkModulesHoldDescriptors() {
  const Descriptor* d = findInEar("META-INF/application.xml");
  const std::string version = d && d->ok() ? d->xml->root().attribute("version").value() : "";
  // An absent version, as with a DOCTYPE, and "1.4" both count as before Java EE 5; "5" does not.
  // Without a readable application.xml the version is empty too, so the stricter case applies.
  const bool javaEe5 = !version.empty() && version.rfind("1.", 0) != 0;
  for (const Module& module : application_.modules) {
    // A module without a uri has no entry in the EAR that a finding could point to.
    if (module.uri.empty() || !module.files) continue;
    const bool web = module.kind == Module::Kind::Web;
    const char* const descriptor = web ? "WEB-INF/web.xml" : "META-INF/ejb-jar.xml";
    if (module.files->contains(descriptor)) continue;
    // From Java EE 5 on, annotations in the classes can replace the descriptor, so its absence is
    // only a warning.
    add(javaEe5 ? Severity::Warning : Severity::Error, application_.ear->where(module.uri), 0,
        std::string(web ? "the web module" : "the EJB module") + " holds no " + descriptor + "; " +
            (javaEe5 ? "what its classes declare is not checked"
                     : "a J2EE server before Java EE 5 refuses it, and nothing in it is checked"));
  }
}

// ---- Findings --------------------------------------------------------------------------

void ApplicationVerifier::add(Severity severity, const Descriptor& d, const pugi::xml_node& node,
                              const std::string& message, std::vector<Subject> subjects) {
  // Takes the line from the node, or 0 when the descriptor was not parsed.
  add(severity, d.where, d.xml ? d.xml->line(node) : 0, message, std::move(subjects));
}

void ApplicationVerifier::add(Severity severity, const std::string& where, int line,
                              const std::string& message, std::vector<Subject> subjects) {
  Finding finding;
  finding.severity = severity;
  finding.file = where;
  finding.line = line;
  finding.message = message;
  finding.subjects = std::move(subjects);
  report_.findings.push_back(std::move(finding));
}

}  // namespace verify
