// A conversation of any client kind on a queue whose PPD is the sample driver's with lines
// added, and the answers that show what the update loop did: the status of a set, every
// value and the enabled choices, as the client reads them.
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OptionConversation.h"
#include "os/Setting.h"

class LoopConversation : public OptionConversation {
 protected:
  enum class Client { Dialog, DialogWithRecord, Opener, Converter };
  static constexpr Client kClients[] = {Client::Dialog, Client::DialogWithRecord, Client::Opener,
                                        Client::Converter};
  static const char* clientName(Client client) {
    switch (client) {
      case Client::Dialog: return "print dialog";
      case Client::DialogWithRecord: return "print dialog with its record";
      case Client::Opener: return "Opener";
      case Client::Converter: return "Converter";
    }
    return "?";
  }

  void TearDown() override {
    OptionConversation::TearDown();
    start_.header.systemHandle = nullptr;
    record_.reset();
  }

  // Adds the queue with the sample PPD followed by the lines and starts the client on it;
  // answers the start's status. A conversation started before is ended first.
  Status startClient(Client client, const std::string& queue, const std::string& ppdLines) {
    endClient();
    const std::string ppd = root_.path() + "/" + queue + ".ppd";
    startDialogEditingPPD(queue, [&](std::string& text) { text += "\n" + ppdLines + "\n"; });
    if (client == Client::Dialog) return kNoErr;
    if (::testing::Test::HasFatalFailure()) return kParamErr;
    // The dialog's start without a record is the one the queue's test ran; another kind
    // starts a conversation of its own on the same queue.
    endClient();
    Status status = kParamErr;
    if (client == Client::DialogWithRecord) {
      record_.reset(ppdOpenFile(ppd.c_str()));
      if (!record_) return kParamErr;
      start_ = newBlock<YDMPDEInitializeBlock>();
      start_.printerID = string(queue.c_str());
      start_.ppdFile = record_.get();
      status = send(kYDMMessagePDEInitialize, start_);
    } else if (client == Client::Opener) {
      auto opener = newBlock<YDMOpenerInitializeBlock>();
      opener.printerID = string(queue.c_str());
      status = send(kYDMMessageOpenerInitialize, opener);
      start_ = blockOf<YDMPDEInitializeBlock>(opener);
    } else {
      auto converter = newBlock<YDMConverterInitializeBlock>();
      converter.printerID = string(queue.c_str());
      converter.languageCode = string("en");
      status = send(kYDMMessageConverterInitialize, converter);
      start_ = blockOf<YDMPDEInitializeBlock>(converter);
    }
    return status;
  }
  void endClient() {
    if (start_.header.systemHandle == nullptr) return;
    auto terminate = block<YDMTerminateBlock>();
    EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
    start_.header.systemHandle = nullptr;
  }

  // Every value as 3200 hands it out; none when it fails.
  std::optional<yuld::Setting> printingData(Status* answered = nullptr) {
    auto data = block<YDMGetPrintingDataBlock>();
    const Status status = send(kYDMMessageGetPrintingData, data);
    if (answered != nullptr) *answered = status;
    if (status != kNoErr) return std::nullopt;
    std::optional<yuld::Setting> values =
        entries(field(data, &YDMGetPrintingDataBlock::printingData));
    EXPECT_EQ(release(kYDMMessageGetPrintingData, data), kNoErr);
    return values;
  }
  // One value as 3201 hands it out; none when it fails.
  std::optional<std::string> data(const std::string& keyword, Status* answered = nullptr) {
    auto block3201 = block<YDMGetDataBlock>();
    block3201.keyword = string(keyword.c_str());
    const Status status = send(kYDMMessageGetData, block3201);
    if (answered != nullptr) *answered = status;
    if (status != kNoErr) return std::nullopt;
    std::optional<std::string> value = text(field(block3201, &YDMGetDataBlock::value));
    EXPECT_EQ(release(kYDMMessageGetData, block3201), kNoErr);
    return value;
  }
  // The enabled choices as 3500 hands them out; none when it fails.
  std::optional<std::vector<std::string>> dataRange(const std::string& keyword,
                                                    Status* answered = nullptr) {
    auto range = block<YDMGetDataRangeBlock>();
    range.keyword = string(keyword.c_str());
    const Status status = send(kYDMMessageGetDataRange, range);
    if (answered != nullptr) *answered = status;
    if (status != kNoErr) return std::nullopt;
    std::vector<std::string> choices = texts(field(range, &YDMGetDataRangeBlock::dataRange));
    EXPECT_EQ(release(kYDMMessageGetDataRange, range), kNoErr);
    return choices;
  }

 private:
  struct RecordCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
  };
  std::unique_ptr<ppd_file_t, RecordCloser> record_;
};
