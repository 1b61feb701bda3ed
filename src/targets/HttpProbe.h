#pragma once

// A plain HTTP/1.0 GET, enough to ask a web server whether it serves an application: the
// web-server target asks it after copying a WAR. No TLS, no proxy; a redirect is answered
// with its Location for the caller to follow or not.

#include <string>
#include <string_view>

namespace httpprobe {

struct Url {
  std::string host;  // without the brackets of an IPv6 literal
  std::string port;  // "80" when the URL names none
  std::string path;  // starts with "/"
};

// "http://host[:port][/path]". False, with what is wrong in *problem, for anything else.
bool parseUrl(std::string_view text, Url& url, std::string* problem);

// The URL text of url, with "[...]" around an IPv6 host.
std::string toString(const Url& url);

// A name as one segment of a URL path: bytes other than letters, digits and "-._~"
// percent-encoded.
std::string pathSegment(std::string_view name);

struct Answer {
  int status = 0;        // the HTTP status; 0 when the server gave no answer
  std::string location;  // the Location header, "" when there is none
  std::string body;      // at most about a megabyte
  std::string error;     // why there is no answer ("connection refused", "timed out")
};

// One request, ended after timeoutMs in all.
Answer get(const Url& url, int timeoutMs);

// Whether the status is a redirect that names where to go (301, 302, 303, 307, 308).
bool isRedirect(const Answer& answer);

// Where a Location header leads from url: an absolute http:// URL, or a path on the same
// server ("/x", or relative to the folder of url's path). False for anything else.
bool resolveLocation(const Url& from, std::string_view location, Url& to);

}  // namespace httpprobe
