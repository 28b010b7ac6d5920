// Finding the printer's paper setting record of a paper path, shared by the parts that
// follow the printer's paper: the automatic media and the user media.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "paper/PaperSettingData.h"

class CQOLYPTPaperDataReader;
class CQOLYPTPrinterStatusDataManager;

namespace yuld {

// The record of the paper path among the records a client handed over. A feed source that
// can be chosen now finds it: the automatic roll by the paper path of the roll the switch
// names, any other by its own feed source. Otherwise the paper source finds the last record
// that lists it. None when nothing matches.
std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataWithPaperPath(
    const CQOLYPTPaperDataReader& dataManager, const CQOLYPTPaperSettingData::Records& records,
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource);

// The record of the paper path in the printer status model: a record that holds nothing
// when the model has no entry there, none when the model fails.
std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataOfPrinterStatus(
    const CQOLYPTPrinterStatusDataManager& status, const std::string& paperSource,
    const std::string& feedSource);

// The record of the current paper path ("YULD_PSrc" and "YULD_FdSo"): the printer status
// model's once the data manager holds one, else among the records handed over; none without
// either.
std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataAtCurrentPaperPath(
    const CQOLYPTPaperDataReader& dataManager, const CQOLYPTPaperSettingData::Records* records);

}  // namespace yuld
