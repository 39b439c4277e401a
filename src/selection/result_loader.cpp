#include "selection/result_loader.h"

#include "platform/text.h"

namespace vtdb {

void ResultLoaderProc(LoaderParam& param, Log& log) {
  vxPartNameArray2& results = *param.results;
  try {
    for (int index = 0; index < param.source->count() && !param.abort; ++index) {
      param.loop = index;
      param.step = LoaderStep::kRowStarted;
      const auto row = param.source->Read(index, results.storage(), param.step);
      if (!row) continue;
      param.step = LoaderStep::kRowComplete;
      results.SetAtLoaded(*row);
      param.step = LoaderStep::kRowStored;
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
