#include "config/ModuleKind.h"

std::string moduleKindText(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::Ear:
      return "EAR";
    case ModuleKind::EjbJar:
      return "EJB-JAR";
    case ModuleKind::War:
      return "WAR";
  }
  return {};
}

std::optional<ModuleKind> parseModuleKind(std::string_view text) {
  for (ModuleKind kind : kModuleKinds)
    if (text == moduleKindText(kind)) return kind;
  return std::nullopt;
}
