// The module kind: its text, read back exactly, and the tiers it holds.
#include <gtest/gtest.h>

#include "config/ModuleKind.h"

namespace {

// The refused texts are near misses in case, separator or white space at an end, so the parser
// compares whole texts and trims nothing.
TEST(ModuleKind, EachTextReadsBackAsItsKindAndNoOtherTextDoes) {
  for (ModuleKind kind : kModuleKinds) EXPECT_EQ(parseModuleKind(moduleKindText(kind)), kind);
  EXPECT_EQ(moduleKindText(ModuleKind::EjbJar), "EJB-JAR");
  for (const char* other : {"", "ear", "EJB_JAR", "JAR", " WAR", "EAR ", "EJB-JAR\n"})
    EXPECT_EQ(parseModuleKind(other), std::nullopt) << other;
  // Builds "EAR, EJB-JAR or WAR" from the kinds' own texts, so a kind renamed without its list of
  // choices fails here.
  EXPECT_EQ(kModuleKindChoices, moduleKindText(ModuleKind::Ear) + ", " + moduleKindText(ModuleKind::EjbJar) +
                                    " or " + moduleKindText(ModuleKind::War));
}

// An empty optional, which parseModuleKind gives for unknown text, has neither tier.
TEST(ModuleKind, AnEarHoldsBothTiersAndNoKindHoldsNone) {
  const struct {
    std::optional<ModuleKind> kind;
    bool web, ejb;
  } kRows[] = {{ModuleKind::Ear, true, true},
               {ModuleKind::EjbJar, false, true},
               {ModuleKind::War, true, false},
               {std::nullopt, false, false}};
  for (const auto& row : kRows) {
    EXPECT_EQ(hasWebTier(row.kind), row.web);
    EXPECT_EQ(hasEjbTier(row.kind), row.ejb);
  }
}

}  // namespace
