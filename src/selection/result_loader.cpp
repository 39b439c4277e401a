#include "selection/result_loader.h"

#include "platform/text.h"

namespace vtdb {

void ResultLoaderProc(LoaderParam& param, Log& log) {
  vxPartNameArray2& results = *param.results;
  try {
    RowSource& source = *param.source;
    const int count = source.count();
    if (count > 0) source.MoveTo(0);
    // The loop count stays that of the row just done while the next one is fetched.
    for (int index = 0; index < count && !param.abort;) {
      param.loop = index;
      param.step = LoaderStep::kRowStarted;
      if (const auto row = source.Read(index, results.storage(), param.step)) {
        param.step = LoaderStep::kRowComplete;
        results.SetAtLoaded(*row);
        param.step = LoaderStep::kRowStored;
      }
      param.step = LoaderStep::kMovingToNextRow;
      if (++index < count && !param.abort) source.MoveTo(index);
      param.step = LoaderStep::kMovedToNextRow;
    }
  } catch (const std::exception& error) {
    log.WriteLog(L"CVTDB_Lib::ResultLoaderProc error");
    log.WriteLog(FromUtf8(error.what()));
  }
  param.step = LoaderStep::kEnding;
  results.Finish();
  param.source.reset();  // lets go of the catalogue
  param.step = LoaderStep::kEnded;
}

}  // namespace vtdb
