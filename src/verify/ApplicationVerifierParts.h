#pragma once

// What the verifier's parts share while it runs (ApplicationVerifier*.cpp).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Text.h"
#include "verify/ApplicationVerifier.h"
#include "verify/ModuleFiles.h"
#include "verify/XmlDescriptor.h"

namespace verify {

struct ApplicationVerifier::Descriptor {
  const ModuleFiles* files = nullptr;
  std::string name;   // the path inside its module
  std::string where;  // as findings name it
  // Parsed when it is well-formed; empty otherwise.
  std::unique_ptr<XmlDescriptor> xml;
  // Checked against a grammar, which reports what it lacks.
  bool grammarChecked = false;
  bool ok() const { return xml && xml->root(); }
};

struct ApplicationVerifier::Bean {
  std::string name;
  std::string kind;  // "session", "entity" or "message-driven"
  std::set<std::string> cmpFields;
  std::set<std::string> references;  // ejb-ref and ejb-local-ref names
  std::set<std::string> resourceReferences;
  std::string where;
  int line = 0;
};

struct ApplicationVerifier::Relation {
  std::vector<std::pair<std::string, std::string>> roles;  // role name, bean name
};

struct ApplicationVerifier::ModuleState {
  const Module* module = nullptr;
  std::vector<std::unique_ptr<Descriptor>> descriptors;
  bool classesRead = false;
  std::unordered_set<std::string> classes;  // "com/acme/Cart.class"
  std::map<std::string, Bean> beans;
  std::map<std::string, Relation> relations;
  std::set<std::string> servlets, filters, references;  // web.xml's
  bool web() const { return module->kind == Module::Kind::Web; }
};

struct ApplicationVerifier::Binding {
  std::string where;
  int line = 0;
  std::string bean;
};

// The JDK and the server give these; no module carries them.
inline bool isPlatformClass(const std::string& name) {
  return name.rfind("java.", 0) == 0 || name.rfind("javax.", 0) == 0;
}

// A name from a descriptor in a message.
inline std::string quoted(const std::string& text) { return "\"" + text::forMessage(text, 120) + "\""; }

}  // namespace verify
