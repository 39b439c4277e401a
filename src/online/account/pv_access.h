#pragma once

// The session with the online parts service. For the host's thread only. Nothing here shows a
// message, dispatches one or writes to the log.

#include <cstdint>
#include <optional>
#include <string>

#include "online/account/login_reply.h"
#include "online/account/system_services.h"
#include "product/product.h"

namespace vtdb {

struct PVAccessConfig {
  std::wstring product_code;
  int client_number = 40;
};

enum class PVLoginError {
  kNone = 0,  // also when the service could not be reached
  kEmptyCredentials = 1,
  kNoConnection = 2000,
  kRefused = 3000,  // the reply gave no ticket or no session id
};

struct LoginCredentials {
  std::wstring email;
  std::wstring password;
};

struct Download {
  std::wstring url;
  std::wstring zip_name;
};

// Seconds since 1970, in the 32 bits in which login times are kept.
std::uint32_t LoginClock();

class vxPVAccessAgent {
 public:
  vxPVAccessAgent(const Product& product, const SystemServices& system, PVAccessConfig config)
      : product_(product), system_(system), config_(std::move(config)) {}

  // Ends the previous session first, unless the credentials are incomplete.
  bool Login(const LoginCredentials& credentials);
  // Of the last Login().
  PVLoginError GetErrorCode() const { return last_error_; }

  // A session is good for 20 hours.
  bool IsLoginValid(std::uint32_t now = LoginClock()) const;

  // Whether or not there is a session. No value without a service host, and for a cloud id that
  // would make the zip name a path.
  std::optional<Download> GetDownloadURL(const std::wstring& cloud_id) const;

 private:
  std::optional<std::string> PostLogin(const LoginCredentials& credentials) const;
  bool Fail(PVLoginError error);

  const Product& product_;
  const SystemServices& system_;
  const PVAccessConfig config_;
  PVLoginError last_error_ = PVLoginError::kNone;
  LoginReply session_;
  std::optional<std::uint32_t> login_time_;
};

// Holds the agent from the library's initialisation to its termination.
class vxPVAccess {
 public:
  vxPVAccess(const Product& product, const SystemServices& system)
      : product_(product), system_(system) {}

  // Both drop the session.
  void SetPVAccessConfig(const PVAccessConfig& config) {
    agent_.emplace(product_, system_, config);
  }
  void ReleasePVAccess() { agent_.reset(); }

  // Null while not configured. Do not keep it while messages are dispatched: the host may terminate
  // the library from one of them.
  vxPVAccessAgent* GetPVAccess() { return agent_ ? &*agent_ : nullptr; }

 private:
  const Product& product_;
  const SystemServices& system_;
  std::optional<vxPVAccessAgent> agent_;
};

}  // namespace vtdb
