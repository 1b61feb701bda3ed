// Artefact gathering: the working-directory layout, class files, web files and tag-library
// descriptors of the ticked elements, and the WAR-valid and JAR-valid flags.
#include "model/CDeployVeskCommon.h"
#include "platform/Paths.h"

std::string CDeployVeskCommon::getJavaArtifactDir() const {
  return platform::nativePath(dir_ + "\\classes\\ejbClasses\\");
}
std::string CDeployVeskCommon::getWebAppDir() const {
  return platform::nativePath(dir_ + "\\classes\\webapp\\");
}
std::string CDeployVeskCommon::getEarDir() const { return platform::nativePath(dir_ + "\\ear\\"); }
