/*
 * Times a catalogue update from a test service and measures its peak memory. A Customer sets up an
 * installation and a service that publishes a given number of parts, runs the update, and checks
 * the stored rows before it hands back a figure. Speed is set against a bare WinINet loop that
 * fetches list pages and images; memory is sampled in a child process, whose exit code carries the
 * peak.
 */
#include <windows.h>
#include <wininet.h>

#include "bench.h"
#include "generated_catalog.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/thread.h"
#include "support/child_process.h"
#include "support/dll.h"
#include "support/test_service.h"

namespace vtdb::test {
namespace {

constexpr int kContents = 5000;
constexpr int kPageSize = 1000;
constexpr int kKilobyte = 1024;

using InternetHandle = Owned<HINTERNET, InternetCloseHandle>;

// One session and one kept-alive connection to each port, and nothing done with the bytes.
void FetchBare(const TestService& service, int contents) {
  const InternetHandle session(
      InternetOpenW(L"bare", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  const auto connect = [&](int port) {
    return InternetHandle(InternetConnectW(session.get(), TestService::kHost, port, nullptr,
                                           nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  };
  const auto get = [](const InternetHandle& server, const std::wstring& path, DWORD flags) {
    const InternetHandle request(HttpOpenRequestW(server.get(), L"GET", path.c_str(), nullptr,
                                                  nullptr, nullptr, flags | INTERNET_FLAG_RELOAD,
                                                  0));
    Check(request && HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0), "a bare request");
    char piece[16 * kKilobyte];
    DWORD total = 0;
    // InternetReadFile reports the end of a reply as success with a count of 0.
    for (DWORD count = 0; InternetReadFile(request.get(), piece, sizeof piece, &count) && count;) {
      total += count;
    }
    Check(total > kKilobyte, "a bare reply");
  };

  const InternetHandle secure = connect(service.https_port());
  const InternetHandle plain = connect(service.http_port());
  for (int part = 0; part < contents; ++part) {
    // One list page over HTTPS for every 1,000 parts, then one image for each part over HTTP:
    // 5,000 contents make 5 pages and 5,000 images. Part 1234 is P001234.png in folder 001000.
    if (part % kPageSize == 0) {
      get(secure, Format(L"/cgi-bin/dvpv_list.pl?v3d=1&vtb=0&Page=%d", part / kPageSize),
          INTERNET_FLAG_SECURE | INTERNET_FLAG_NO_CACHE_WRITE);
    }
    get(plain, Format(L"/content/img/%03d000/P%06d.png", part / 1000, part),
        INTERNET_FLAG_NO_CACHE_WRITE);
  }
}

void Update(Dll& dll) { API(VTDB_UpdateDBAllForDev)(0, nullptr, 1, 1, 1, nullptr, 0, 0); }

// A fresh installation whose service offers `contents` parts.
class Customer {
 public:
  explicit Customer(int contents, int rows_before = 0) : contents_(contents) {
    // Overwrites the catalogue file as a whole, so anything written to it earlier would be lost;
    // it therefore goes first.
    if (rows_before > 0) InstallGeneratedCatalog(site_, rows_before);
    site_.CreateOfficePaletteTables();
    service_.Call({"publish", std::to_string(contents), "0"});
  }

  const TestService& service() const { return service_; }

  // Each call loads the library anew but keeps the installation, so a second call on the same
  // Customer measures an update with nothing changed.
  double UpdateSeconds() const {
    Dll dll;
    dll.Init(site_);
    const double seconds = Seconds([&] { Update(dll); });
    CheckContents();
    return seconds;
  }

  // In a process of its own, whose heap has no past.
  double PeakBytes() const {
    const ChildProcess child(L"ReportPeakKilobytes");
    while (child.IsRunning()) Sleep(100);
    CheckContents();
    return static_cast<double>(child.Wait()) * kKilobyte;
  }

 private:
  void CheckContents() const {
    // Generated rows have cloud ids that begin with G, which sorts before P, so they are not
    // counted among the published parts.
    const Rows stored = site_.Query(
        "SELECT count(*) FROM MainTable WHERE CLOUD_ID > 'P' AND THUMBNAIL IS NOT NULL");
    Check(stored.at(0) == std::to_string(contents_) && site_.LogLines().empty(), "the update");
  }

  const Installation site_;
  const TestService service_{site_};
  const int contents_;
};

CHILD_ROLE(ReportPeakKilobytes) {
  Dll dll;
  dll.Init(Site());
  const Thread update([&] { Update(dll); });
  double peak = 0;
  while (!update.Wait(50)) peak = std::max(peak, CommittedBytes());
  // Kilobytes, because the result is an int: 3 GB is 3,145,728 KB, while the same amount in bytes
  // would not fit.
  return static_cast<int>(peak / kKilobyte);
}

BENCH_GROUP(sync_speed) {
  double into_empty = 0;
  {
    const Customer customer(kContents);
    FetchBare(customer.service(), 1);  // a process's first TLS handshake takes seconds
    const double bare = Seconds([&] { FetchBare(customer.service(), kContents); });
    into_empty = customer.UpdateSeconds();
    Report("5,000 new contents / a bare WinINet loop", into_empty, bare, 1.5);
    Report("the same again, nothing changed / the first run", customer.UpdateSeconds(), into_empty,
           0.25);
  }
  Report("into 50,000 rows / into an empty catalogue", Customer(kContents, 50'000).UpdateSeconds(),
         into_empty, 1.3);
}

BENCH_GROUP(sync_memory) {
  // Four times the contents may take at most half as much memory again, so the peak must not grow
  // in step with the number of contents.
  const double few = Customer(kContents).PeakBytes();
  Report("peak memory at 20,000 contents / at 5,000", Customer(4 * kContents).PeakBytes(), few, 1.5,
         Unit::kBytes);
}

}  // namespace
}  // namespace vtdb::test
