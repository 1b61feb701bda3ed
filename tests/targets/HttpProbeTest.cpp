/*
 * Checks how the probe reads URLs, encodes a path segment, follows a Location and reports a failed
 * connection. The first three work on text alone through tables of input and expected result, and
 * the last one makes a real connection attempt on the loopback address. Url is the form that
 * passes between parsing, resolving and requesting.
 */
#include <gtest/gtest.h>

#include "targets/HttpProbe.h"

namespace {

TEST(HttpProbe, ReadsTheUrlsAWebServerHasAndRefusesTheRest) {
  const struct {
    const char* text;
    const char* host;
    const char* port;
    const char* path;
  } good[] = {
      {"http://localhost:8080", "localhost", "8080", "/"},
      {"http://127.0.0.1:18080/apps/", "127.0.0.1", "18080", "/apps/"},
      {"http://example.org", "example.org", "80", "/"},
      {"http://[::1]:8080/x", "::1", "8080", "/x"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    httpprobe::Url url;
    std::string problem;
    ASSERT_TRUE(httpprobe::parseUrl(c.text, url, &problem)) << problem;
    EXPECT_EQ(url.host, c.host);
    EXPECT_EQ(url.port, c.port);
    EXPECT_EQ(url.path, c.path);
  }
  // Parsing strips the brackets from "[::1]", so writing the URL has to put them back, or the
  // address would run into the port.
  EXPECT_EQ(httpprobe::toString({"::1", "8080", "/x"}), "http://[::1]:8080/x");

  const struct {
    const char* text;
    const char* problem;
  } bad[] = {
      {"https://localhost:8443", "only http:// URLs are understood"},
      {"localhost:8080", "only http:// URLs are understood"},
      {"http://:8080", "the URL names no host"},
      {"http://host:", "the port is empty"},
      {"http://host:80x", "the port is no number from 1 to 65535"},
      {"http://host:0", "the port is no number from 1 to 65535"},
      {"http://host:70000", "the port is no number from 1 to 65535"},
      {"http://user@host", "a user name is not supported"},
      {"http://host/a b", "the path may hold no blanks, control characters, query or fragment"},
      {"http://[::1:80", "the IPv6 address lacks its ']'"},
  };
  // The exact wording is compared, so changing a message means changing this table. Ports 0 and
  // 70000 lie on either side of the accepted range.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    httpprobe::Url url;
    std::string problem;
    EXPECT_FALSE(httpprobe::parseUrl(c.text, url, &problem));
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(HttpProbe, ANameBecomesOnePathSegment) {
  EXPECT_EQ(httpprobe::pathSegment("KelmArchive"), "KelmArchive");
  // A slash inside the name is encoded too, or it would split the segment in two. The é is two
  // bytes in UTF-8 and becomes %C3%A9.
  EXPECT_EQ(httpprobe::pathSegment("my shop/v1?#é"), "my%20shop%2Fv1%3F%23%C3%A9");
}

TEST(HttpProbe, ALocationLeadsToAnAbsoluteUrlOrAPathOfTheSameServer) {
  httpprobe::Url from;
  ASSERT_TRUE(httpprobe::parseUrl("http://127.0.0.1:8080/shop/cart/view.jsp", from, nullptr));
  const struct {
    const char* location;
    const char* to;  // "" when it is not followed
  } cases[] = {
      {"/shop/", "http://127.0.0.1:8080/shop/"},
      {"http://localhost:9090/x", "http://localhost:9090/x"},
      {"list.jsp", "http://127.0.0.1:8080/shop/cart/list.jsp"},
      {"/shop/login?back=/shop#top", "http://127.0.0.1:8080/shop/login"},
      {"https://127.0.0.1:8443/shop/", ""},
      {"//elsewhere/shop/", ""},
      {"", ""},
  };
  // "list.jsp" replaces the last segment of /shop/cart/view.jsp, and a query or fragment is
  // dropped. An https address, a "//host" form and an empty location are not followed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    httpprobe::Url to;
    const bool followed = httpprobe::resolveLocation(from, c.location, to);
    EXPECT_EQ(followed, c.to[0] != 0);
    EXPECT_EQ(followed ? httpprobe::toString(to) : std::string(), c.to);
  }
}

TEST(HttpProbe, NoServerIsNoAnswerWithTheReason) {
  httpprobe::Url url;
  // The test needs port 1 of the loopback address to have no listener.
  ASSERT_TRUE(httpprobe::parseUrl("http://127.0.0.1:1/", url, nullptr));
  const httpprobe::Answer answer = httpprobe::get(url, 2000);
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.error, "cannot connect to 127.0.0.1:1: Connection refused");
}

}  // namespace
