#pragma once

// Values that start-up sets and the whole process shares: the code page and the font
// character set, the no-elements message template, the current WAR file name and the two
// additional-JAR lists that the last deploying target set. The localised strings are in
// ResourceStrings.h.

#include <string>

namespace platform {

inline constexpr const char* kNoElementsTemplate =
    "No supported 'Model Elements' were found for the targeted application server: '%1', in the Kelm Model: "
    "'%2'";
inline constexpr const char* kDefaultWarFileName = "WebJar.war";

const std::string& codePage();
void setCodePage(const std::string& text);
int fontCharset();
void setFontCharset(int charset);

const std::string& noElementsTemplate();
void setNoElementsTemplate(const std::string& text);

// "WebJar.war" until a target replaces it; the new name stays for the rest of the process.
const std::string& warFileName();
void setWarFileName(const std::string& name);

// ";"-separated jar paths copied into the WAR and into the EJB JAR.
const std::string& additionalJarsWar();
void setAdditionalJarsWar(const std::string& list);
const std::string& additionalJarsEjbJar();
void setAdditionalJarsEjbJar(const std::string& list);

}  // namespace platform
