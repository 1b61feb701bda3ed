#pragma once

// Values that start-up sets and the whole process shares: the code page and the font
// character set and the no-elements message template. The localised strings are in
// ResourceStrings.h; what deployments share (the WAR's name, the additional jar lists) is the
// shared services' (core/DeploymentValues.h).

#include <string>

namespace platform {

inline constexpr const char* kNoElementsTemplate =
    "No supported 'Model Elements' were found for the targeted application server: '%1', in the Kelm Model: "
    "'%2'";

const std::string& codePage();
void setCodePage(const std::string& text);
int fontCharset();
void setFontCharset(int charset);

// With TZ unset the C library looks at /etc/localtime again at every conversion to local
// time, and libzip converts the time of every entry of an archive. Called once at start-up,
// before any other thread runs, this names that same file in TZ so that the zone is read
// once; the children the program starts get TZ as it was (spawn leaves this one out).
void nameLocalZoneOnce();
bool localZoneNamedByUs();

const std::string& noElementsTemplate();
void setNoElementsTemplate(const std::string& text);

}  // namespace platform
