#pragma once

// The last login, in the user's hive under the product's key.

#include "online/account/pv_access.h"
#include "product/product.h"

namespace vtdb {

struct SavedLogin {
  LoginCredentials credentials;
  // The login dialog offers the password again. It is stored, for silent logins, either way.
  bool remember_password = false;
  bool logged_in = false;
};

// What is missing or unreadable is empty.
SavedLogin ReadSavedLogin(const Product& product);

// Marks the user as logged in, from now on. False when the password has no stored form, as with
// more than 161 bytes: the rest is saved, but no silent login will succeed.
bool SaveLogin(const Product& product, const LoginCredentials& credentials, bool remember_password);

// Takes that mark away and leaves the rest, and a session in memory, as it is.
bool Logout(const Product& product);

}  // namespace vtdb
