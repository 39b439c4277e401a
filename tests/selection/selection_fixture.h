#pragma once

#include <string>
#include <vector>

#include "database/records.h"
#include "support/host_test.h"

namespace vtdb::test {

using Ids = std::vector<int>;
using Texts = std::vector<std::string>;  // in UTF-8, which a failing test prints legibly

enum class Via { kSelectDB2, kSelectDB4, kSelectDB };

struct Query {
  Via via = Via::kSelectDB2;
  int kind = kKindPart;
  Ids in1, in2, in3, in4, ex1, ex2, ex3;
  int sort = 0;
  bool online = false;
  bool join_level4 = false;
};

// A host that selects. Its catalogue begins with the folders \PARTS\01LIVING\10SEATS\01SOFAS, whose
// ids are 1, 10 and 100.
class SelectionFixture : public HostTest {
 protected:
  SelectionFixture();

  // Adds a file that is present in that folder, without a display name. `columns` changes its
  // MainTable row, as in "WIDTH = 3, STYLE_ID = 4". Files get the ids 1, 2 and so on.
  struct Part {
    std::string file_name;
    std::string columns;
  };
  void AddParts(const std::vector<Part>& parts);

  int Select(Query query = {});
  // Of the first `count` rows of the result.
  Texts FileNames(int count);
  Texts Selected(const Query& query = {}) { return FileNames(Select(query)); }
  // Folder path and file name.
  std::string PathAt(int index);

 private:
  int last_file_id_ = 0;
};

// An SQL literal: a 32-bit BMP image of one colour.
std::string ImageLiteral(int side, unsigned char grey);

}  // namespace vtdb::test
