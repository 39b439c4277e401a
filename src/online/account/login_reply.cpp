#include "online/account/login_reply.h"

#include "platform/text.h"
#include "platform/xml.h"

namespace vtdb {

LoginReply ParseLoginReply(std::string_view reply) {
  LoginReply values;
  // The reason for a failure is dropped: it may quote the reply, and so the session.
  TryReadXml([&] {
    const XmlTree tree = ParseXml(reply);
    const XmlTree& root = tree.get_child("RDT");
    values = {FromUtf8(root.get("TICKET", "")), FromUtf8(root.get("SECID", ""))};
  });
  return values;
}

}  // namespace vtdb
