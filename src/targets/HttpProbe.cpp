/*
 * Sends a web server one GET over a plain socket and reduces the reply to status, Location and
 * body. get fixes one deadline and hands it to the connect, send and receive helpers, which work
 * on a non-blocking socket and wait in poll for the time that is left. Network failures come back
 * as text in Answer::error, with the status still 0. parseUrl is the gate for every URL built
 * here: resolveLocation passes its joined result through it again, so a redirect target obeys the
 * same rules as a typed URL.
 */
#include "targets/HttpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/Text.h"
#include "platform/UniqueFd.h"

namespace httpprobe {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxAnswer = 1 << 20;

// Accepts ASCII digits only and refuses empty text, so std::stoi finds a number in whatever
// passes.
bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Never negative, because poll takes a negative timeout as waiting forever; less than a full
// millisecond counts as 0.
int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for events; false when the time is up.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    // The time left is worked out anew in each round, so signals that interrupt the wait cannot
    // stretch it.
    int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
    // poll also reports errors and hang-ups this way, so true means only that the next socket call
    // will tell the outcome.
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

// A connected socket to one of the host's addresses, or -1 with the reason in error.
int connectTo(const Url& url, Clock::time_point deadline, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
    error = "cannot find the host " + url.host + ": " + ::gai_strerror(rc);
    return -1;
  }
  // The reason that remains if no socket can be created for any of the addresses.
  error = "cannot connect to " + url.host + ":" + url.port;
  int connected = -1;
  // Tries the addresses in the resolver's order until one connects. They share the deadline, so an
  // address that hangs uses up the waiting time of those after it, and error keeps the last
  // failure.
  for (addrinfo* address = found; address && connected < 0; address = address->ai_next) {
    int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                      address->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, address->ai_addr, address->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      if (!waitFor(fd, POLLOUT, deadline)) {
        error = "no connection to " + url.host + ":" + url.port + " in time";
        ::close(fd);
        continue;
      }
      // A writable socket only shows that the attempt has ended; SO_ERROR tells whether it
      // succeeded.
      int soError = 0;
      socklen_t length = sizeof soError;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
      rc = soError == 0 ? 0 : -1;
      // Lets the message below describe the asynchronous failure with strerror, just like an
      // immediate one.
      errno = soError;
    }
    if (rc == 0) {
      connected = fd;
    } else {
      error = "cannot connect to " + url.host + ":" + url.port + ": " + std::strerror(errno);
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  // After a success error still holds a text from above; get clears it once the answer is
  // complete.
  return connected;
}

bool sendAll(int fd, const std::string& data, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL turns a connection closed by the server into an error return; otherwise SIGPIPE
    // could end the process. send may take only part of the data, hence the offset.
    ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline)) continue;
    return false;
  }
  return true;
}

// Everything the server sends until it closes, at most kMaxAnswer bytes; false when the time ran out.
bool receiveAll(int fd, std::string& data, Clock::time_point deadline) {
  char buffer[8192];
  // The size is tested before each read, so data can end up to 8191 bytes above kMaxAnswer.
  // Reaching the limit counts as success and leaves the rest unread.
  while (data.size() < kMaxAnswer) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      data.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // The server has closed the connection, which marks the end of the reply.
    if (n == 0) return true;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN, deadline)) continue;
    return false;
  }
  return true;
}

}  // namespace

// Fills url while it checks, so after false the fields may be partly set and must not be used.
bool parseUrl(std::string_view text, Url& url, std::string* problem) {
  auto refuse = [&](const std::string& why) {
    if (problem) *problem = why;
    return false;
  };
  constexpr std::string_view scheme = "http://";
  if (!text.starts_with(scheme)) return refuse("only http:// URLs are understood");
  std::string_view rest = text.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  url.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  // The path goes into the request line unchanged, where a blank or a line break would end it
  // early.
  for (char c : url.path)
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#')
      return refuse("the path may hold no blanks, control characters, query or fragment");
  if (authority.find('@') != std::string_view::npos) return refuse("a user name is not supported");
  std::string_view port;
  if (authority.starts_with("[")) {
    // The brackets keep the colons of the address apart from the port's: "[::1]:8080" has its ']'
    // at 4, which gives the host "::1", the rest ":8080" and the port "8080".
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return refuse("the IPv6 address lacks its ']'");
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(":")) return refuse("text after the IPv6 address");
    if (!after.empty()) port = after.substr(1);
  } else {
    const std::size_t colon = authority.rfind(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) return refuse("the URL names no host");
  for (char c : url.host)
    if (static_cast<unsigned char>(c) <= ' ') return refuse("the host may hold no blanks");
  // Tells "host:", which is refused, from "host", which gets port 80.
  if (port.empty() && authority.ends_with(":")) return refuse("the port is empty");
  url.port = port.empty() ? "80" : std::string(port);
  // The order of the tests matters: stoi sees at most five digits, so it can neither throw nor
  // overflow. "0" and "99999" get as far as the range check and fail there.
  if (!isDigits(url.port) || url.port.size() > 5 || std::stoi(url.port) < 1 || std::stoi(url.port) > 65535)
    return refuse("the port is no number from 1 to 65535");
  return true;
}

std::string toString(const Url& url) {
  // A colon can only come from an IPv6 literal, since parseUrl cuts the port off any other host.
  const bool v6 = url.host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + url.host + "]" : url.host) + ":" + url.port + url.path;
}

std::string pathSegment(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // char may be signed, and a negative value would give a wrong index into kHex. The byte 0xC3
    // becomes "%C3", a blank "%20" and a slash "%2F", so a name cannot add a path segment.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

Answer get(const Url& url, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Answer answer;
  const int fd = connectTo(url, deadline, answer.error);
  if (fd < 0) return answer;
  // Owns the descriptor from here on, so every return below closes it.
  platform::UniqueFd socket(fd);
  const bool v6 = url.host.find(':') != std::string::npos;
  // HTTP/1.0 with "Connection: close" asks the server to close after its reply, which is the end
  // that receiveAll waits for.
  const std::string request = "GET " + url.path +
                              " HTTP/1.0\r\nHost: " + (v6 ? "[" + url.host + "]" : url.host) + ":" +
                              url.port + "\r\nConnection: close\r\n\r\n";
  std::string data;
  if (!sendAll(fd, request, deadline) || !receiveAll(fd, data, deadline)) {
    answer.error = "no answer from " + url.host + ":" + url.port + " in time";
    return answer;
  }
  // "HTTP/1.1 200 OK"
  if (!data.starts_with("HTTP/") || data.size() < 12 || data[8] != ' ' || !isDigits(data.substr(9, 3))) {
    answer.error = "the answer from " + url.host + ":" + url.port + " is no HTTP";
    return answer;
  }
  // The check above has made sure that characters 9 to 11 are digits.
  answer.status = std::stoi(data.substr(9, 3));
  const std::size_t bodyStart = data.find("\r\n\r\n");
  // Without a blank line bodyStart is npos, so the whole reply counts as head and body stays
  // empty.
  const std::string_view head = std::string_view(data).substr(0, bodyStart);
  // Header names are compared without case; the status line is no header of that name.
  constexpr std::string_view kLocation = "location:";
  // The loop does not stop at a match, so the last of several Location headers wins.
  for (std::string_view line : text::splitViews(head, "\r\n"))
    if (text::lowerAscii(std::string(line.substr(0, kLocation.size()))) == kLocation)
      answer.location = text::trimBlanks(line.substr(kLocation.size()));
  if (bodyStart != std::string::npos) answer.body = data.substr(bodyStart + 4);
  answer.error.clear();
  return answer;
}

bool isRedirect(const Answer& answer) {
  const int s = answer.status;
  // A redirect status without a Location does not count, as there would be nothing to resolve.
  return (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) && !answer.location.empty();
}

bool resolveLocation(const Url& from, std::string_view location, Url& to) {
  // Only the path counts for the question whether the application answers.
  location = location.substr(0, location.find_first_of("?#"));
  if (location.starts_with("http://")) return parseUrl(location, to, nullptr);
  if (location.empty() || location.find("://") != std::string_view::npos || location.starts_with("//"))
    return false;
  // A relative location replaces what follows the last slash: "/app/index.jsp" and "login" give
  // "/app/login". Working on a copy lets from and to be the same object.
  Url joined = from;
  if (location.front() == '/')
    joined.path = std::string(location);
  else
    joined.path = from.path.substr(0, from.path.rfind('/') + 1) + std::string(location);
  // What parseUrl refuses in a path is refused here too.
  return parseUrl(toString(joined), to, nullptr);
}

}  // namespace httpprobe
