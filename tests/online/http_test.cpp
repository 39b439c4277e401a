#include "platform/http.h"

#include <gmock/gmock.h>

#include "platform/format.h"
#include "platform/url.h"
#include "support/test_service.h"

namespace vtdb::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

class HttpTest : public testing::Test {
 protected:
  HttpRequest Page(bool secure) const {
    return {.host = TestService::kHost,
            .port = secure ? service.https_port() : service.http_port(),
            .secure = secure,
            .path = L"/page",
            .caching = HttpRequest::Caching::kReloadAndDoNotStore};
  }

  const TestService service;
  const HttpSession direct{L"agent", L""};
};

TEST_F(HttpTest, OneConnectionCarriesManyWholeRepliesOfAnyStatus) {
  const std::string body = std::string(100'000, 'x') + '\0' + "end";
  service.Answer("/page", {.body = body, .status = 404});
  for (const bool secure : {false, true}) {
    for (int i = 0; i < 3; ++i) {
      const HttpReply reply = direct.Send(Page(secure)).value();
      EXPECT_EQ(reply.status, 404);
      EXPECT_TRUE(reply.body == body);
    }
  }
  EXPECT_EQ(service.ConnectionCount(), 2);
  EXPECT_THAT(service.TakeRequests().at(0).headers, HasSubstr("User-Agent: agent\n"));
}

TEST_F(HttpTest, NothingReachesAServerWithABadCertificate) {
  for (const char* kind : {"untrusted", "misnamed"}) {
    HttpRequest request = Page(true);
    request.port = service.Listen(kind);
    request.form = "password=secret";
    EXPECT_FALSE(direct.Send(request)) << kind;
  }
  EXPECT_GE(service.ConnectionCount(), 2);
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
}

TEST_F(HttpTest, AServerThatMisbehavesFailsTheRequestWithinItsLimits) {
  for (const char* manner : {"cut", "endless"}) {
    service.Answer("/page", {.body = "some text", .manner = manner});
    EXPECT_FALSE(direct.Send(Page(false))) << manner;
  }
  for (const char* manner : {"silent", "trickling"}) {
    service.Answer("/page", {.manner = manner});
    HttpRequest request = Page(false);
    request.time_limit_ms = 500;
    EXPECT_FALSE(direct.Send(request)) << manner;
  }
  for (const char* kind : {"mute", "refusing"}) {
    HttpRequest request = Page(true);
    request.port = service.Listen(kind);
    request.time_limit_ms = 500;
    EXPECT_FALSE(direct.Send(request)) << kind;
  }
}

TEST_F(HttpTest, AProxyLetsBothProtocolsPassWithItsCredentials) {
  service.Answer("/page", {.body = "text"});
  const TestProxy proxy = service.StartProxy("alice", "wonder");
  for (const bool secure : {false, true}) {
    const HttpSession session(L"agent", proxy.address());
    HttpRequest request = Page(secure);
    EXPECT_EQ(session.Send(request).value().status, 407) << secure;
    request.proxy_credentials = {L"alice", L"wonder"};
    EXPECT_EQ(session.Send(request).value().body, "text") << secure;
  }
  const std::vector<std::string> seen = service.ProxyRequests(proxy);
  EXPECT_THAT(seen, Contains(Format("GET http://127.0.0.2:%d/page", service.http_port())));
  EXPECT_THAT(seen, Contains(Format("CONNECT 127.0.0.2:%d", service.https_port())));
}

TEST_F(HttpTest, AnEncodedValueArrivesAsItWasEncoded) {
  HttpRequest request = Page(false);
  request.path += L"?v=" + PercentEncode(L"P01-_.~ +&=%/\\#\r\n椅");
  ASSERT_TRUE(direct.Send(request));
  EXPECT_EQ(service.TakeTargets().at(0), "/page?v=P01-_.~%20%2B%26%3D%25%2F%5C%23%0D%0A%E6%A4%85");
}

}  // namespace
}  // namespace vtdb::test
