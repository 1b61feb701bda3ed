#pragma once

// The module kind a deployment builds: an EAR, an EJB JAR alone or a WAR alone. The wizard's
// module list, the command line, the settings file and doDeploy carry it as its text; each
// reads the text into a ModuleKind where it comes in.

#include <optional>
#include <string>
#include <string_view>

enum class ModuleKind { Ear, EjbJar, War };

// The kinds in the order the module list offers them.
inline constexpr ModuleKind kModuleKinds[] = {ModuleKind::Ear, ModuleKind::EjbJar, ModuleKind::War};

// "EAR", "EJB-JAR" or "WAR".
std::string moduleKindText(ModuleKind kind);
// The kind of that text, compared exactly; none for any other text.
std::optional<ModuleKind> parseModuleKind(std::string_view text);
// The texts as a message or --help lists them.
inline constexpr std::string_view kModuleKindChoices = "EAR, EJB-JAR or WAR";

// Whether the module has a web tier (a WAR or an EAR) or an EJB tier (an EJB JAR or an EAR);
// no kind has neither.
inline bool hasWebTier(std::optional<ModuleKind> kind) {
  return kind == ModuleKind::War || kind == ModuleKind::Ear;
}
inline bool hasEjbTier(std::optional<ModuleKind> kind) {
  return kind == ModuleKind::EjbJar || kind == ModuleKind::Ear;
}
