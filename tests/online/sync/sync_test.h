#pragma once

#include "platform/format.h"
#include "product/registry.h"
#include "support/host_test.h"
#include "support/test_service.h"

namespace vtdb::test {

using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A host whose service offers the catalogue that tests/service/routes_sync.py generates.
class SyncTest : public HostTest {
 protected:
  static inline const CannedReply kServerError{.status = 500};

  struct Offer {
    int parts = 0;
    int materials = 0;
    int revision = 0;
    int page_size = 1000;
  };

  void Publish(const Offer& offer) const {
    service.Call({"publish", std::to_string(offer.parts), std::to_string(offer.materials),
                  std::to_string(offer.revision), std::to_string(offer.page_size)});
  }

  // Makes the service list these items as its only parts.
  void ListParts(const std::string& items) const {
    service.Answer("dvpv_count", {"<RE_DATA><DATA_COUNT><P>1</P></DATA_COUNT></RE_DATA>"});
    service.Answer("dvpv_list", {"<RDA>" + items + "</RDA>"});
  }

  // With the tables of the fourth folder level, in which some generated parts lie.
  void Start(int language = kEnglish) {
    site.CreateOfficePaletteTables();
    dll.Init(site, language);
  }

  // Runs an update as if there had been none before. True when it stored its date.
  bool Update(int show_progress = 0) {
    SetLastUpdate(L"");
    EXPECT_EQ(API(VTDB_UpdateDBAll)(show_progress), 1);
    return !LastUpdate().empty();
  }

  // Selects all files of a kind, also those that are only online.
  int Select(int kind) {
    return API(VTDB_SelectDB2)(kind, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                               nullptr, 0, /*sort=*/0, /*with_online_rows=*/1);
  }

  void SetLastUpdate(const std::wstring& text) const {
    site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, kCloudUpdateDateTime, text);
  }

  std::wstring LastUpdate() const {
    return ReadRegKeyString(HKEY_CURRENT_USER, site.product_key(), kEnvironmentKey,
                            kCloudUpdateDateTime)
        .value_or(L"");
  }

  int Count(const std::string& rows) const {
    return std::stoi(site.Query("SELECT count(*) FROM " + rows).at(0));
  }

  // Makes the catalogue refuse `what`, as in "INSERT ON MakerTable WHEN NEW.MAKER_ID = 2".
  void Refuse(const std::string& what) const {
    site.Execute("CREATE TRIGGER refusal BEFORE " + what +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  void StopRefusing() const { site.Execute("DROP TRIGGER refusal"); }

  // From now on, the script's own reply to a target that the regular expression finds comes with
  // this status. ForgetAnswers ends it.
  void AnswerWithStatus(const std::string& pattern, int status) const {
    service.Call({"restate", pattern, std::to_string(status)});
  }

  // Of the requests since the last look, the targets that hold `part`.
  Rows Requested(std::string_view part) const {
    Rows targets = service.TakeTargets();
    std::erase_if(targets,
                  [&](const std::string& target) { return target.find(part) == target.npos; });
    return targets;
  }

  TestService service{site};
};

}  // namespace vtdb::test
