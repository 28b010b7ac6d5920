// The original paper source and grouped media messages of a print dialog's conversation on
// the sample driver. Their answers are the client's from the moment they are handed out:
// the result flag stays 0, the release form gives nothing back, and the client releases
// each answer itself.
#include <fstream>

#include "OptionConversation.h"

namespace {

constexpr const char* kOriginalPaperSourceFile = "OriginalPaperSource.xml";

// Media 5, 6 and 3 form group 1; 2 is alone in group 2; the other media have no group.
constexpr const char* kMediaGroupLines =
    "*YULDConditionValue YULD_MdGropID: \"*YULD_Medi 5|1\n"
    "*YULD_Medi 6|1\n"
    "*YULD_Medi 2|2\n"
    "*YULD_Medi 3|1\n"
    "*YULD_Medi 5|3\"\n";

class ModelDataConversation : public OptionConversation {
 protected:
  std::string machineFile(const char* name) const {
    return std::string(yuld::testing::kSampleMachineResources) + name;
  }
  // The client's reference to an answer, released when the test ends.
  struct Owned {
    YDMObjectRef object = nullptr;
    ~Owned() { YDMRelease(object); }
  };

  // Sends the message, checks the flag and that the release form gives nothing back, and
  // takes the client's reference to the answer.
  template <class Block>
  Status ask(std::uint32_t message, Block& data, YDMObjectRef Block::*answerField, Owned& answer) {
    const YDMObjectRef untouched = string("as the client left it");
    setField(data, answerField, untouched);
    data.header.resultFlag = 1;
    const Status status = send(message, data);
    EXPECT_EQ(data.header.resultFlag, 0) << message;
    if (status != kNoErr) {
      EXPECT_EQ(field(data, answerField), untouched) << message;
      return status;
    }
    answer.object = field(data, answerField);
    EXPECT_EQ(release(message, data), kNoErr) << message;
    EXPECT_EQ(field(data, answerField), answer.object) << message;
    return status;
  }

  Status matchingEntry(YDMObjectRef query, Owned& entry) {
    auto data = block<YDMGetOriginalPaperSourceDataBlock>();
    data.query = query;
    return ask(kYDMMessageGetOriginalPaperSourceData, data,
               &YDMGetOriginalPaperSourceDataBlock::originalPaperSourceData, entry);
  }
  Status paperPathInfo(Owned& list) {
    auto data = block<YDMGetOriginalPaperSourceBlock>();
    return ask(kYDMMessageGetOriginalPaperSource, data,
               &YDMGetOriginalPaperSourceBlock::paperPathInfo, list);
  }
  Status groupedMedia(YDMObjectRef media, Owned& list) {
    auto data = block<YDMGetGroupedMediaDataBlock>();
    data.media = media;
    return ask(kYDMMessageGetGroupedMediaData, data, &YDMGetGroupedMediaDataBlock::groupedMedia,
               list);
  }

  YDMObjectRef query(std::initializer_list<std::pair<const char*, yuld::Value>> numbers) {
    yuld::Dictionary entries;
    for (const auto& [key, number] : numbers) entries.set(key, number);
    return keep(yuld::Value::dictionary(std::move(entries)));
  }
  // The numbers of an entry, as integers.
  static std::map<std::string, std::int64_t> numbers(YDMObjectRef entry) {
    std::map<std::string, std::int64_t> result;
    const yuld::Value object = yuld::Value::retaining(entry);
    if (const yuld::Dictionary* entries = object.asDictionary()) {
      for (const auto& [key, value] : entries->entries()) {
        result[key] = value.isNumber() ? value.asNumber()->integerValue() : -999;
      }
    }
    return result;
  }
  using Numbers = std::map<std::string, std::int64_t>;
};

}  // namespace

TEST_F(ModelDataConversation, FirstEntryWhoseNumbersEqualTheQuerys) {
  startDialog("ModelDataEntry");
  {
    // The entry 7 and 1 comes first but its feed source differs.
    Owned entry;
    ASSERT_EQ(matchingEntry(query({{"YULD_PSrc", yuld::Value::int32(7)},
                                   {"YULD_FdSo", yuld::Value::int32(2)}}),
                            entry),
              kNoErr);
    EXPECT_EQ(
        numbers(entry.object),
        (Numbers{{"YULD_PSrc", 7}, {"YULD_FdSo", 2}, {"YULD_OrgnPSrc", 8}, {"YULD_OrgnFdSo", 2}}));
  }
  {
    Owned entry;
    ASSERT_EQ(matchingEntry(query({{"YULD_PSrc", yuld::Value::int32(7)}}), entry), kNoErr);
    EXPECT_EQ(numbers(entry.object)["YULD_FdSo"], 1);
  }
  {
    // Numbers compare by value, whatever their type.
    Owned entry;
    ASSERT_EQ(matchingEntry(query({{"YULD_FdSo", yuld::Value::float64(-1.0)},
                                   {"YULD_PSrc", yuld::Value::int64(9)}}),
                            entry),
              kNoErr);
    EXPECT_EQ(numbers(entry.object)["YULD_OrgnPSrc"], 8);
  }
}

TEST_F(ModelDataConversation, QueriesThatMatchNoEntry) {
  startDialog("ModelDataNoEntry");
  const YDMObjectRef queries[] = {
      query({{"YULD_PSrc", yuld::Value::int32(7)}, {"YULD_FdSo", yuld::Value::int32(4)}}),
      query({{"YULD_PSrc", yuld::Value::float64(7.5)}}),
      query({{"YULD_Bdls", yuld::Value::int32(0)}}),
      query({}),
      nullptr,
      // No number: such a value compares with no entry's.
      query({{"YULD_PSrc", yuld::Value::string("7")}}),
      query({{"YULD_PSrc", yuld::Value::int32(7)}, {"YULD_FdSo", yuld::Value::boolean(true)}}),
      string("YULD_PSrc"),
  };
  for (YDMObjectRef q : queries) {
    Owned entry;
    EXPECT_EQ(matchingEntry(q, entry), kParamErr);
  }
}

TEST_F(ModelDataConversation, TheWholeListOfPaperPathEntries) {
  startDialog("ModelDataList");
  Owned list;
  ASSERT_EQ(paperPathInfo(list), kNoErr);
  ASSERT_NE(list.object, nullptr);
  ASSERT_EQ(YDMGetType(list.object), YDMTypeArray);
  ASSERT_EQ(YDMArrayGetCount(list.object), 4u);
  EXPECT_EQ(
      numbers(YDMArrayGetValueAtIndex(list.object, 3)),
      (Numbers{{"YULD_PSrc", 9}, {"YULD_FdSo", -1}, {"YULD_OrgnPSrc", 8}, {"YULD_OrgnFdSo", -1}}));
}

TEST_F(ModelDataConversation, ATableWithoutAListAnswersNoList) {
  std::ofstream(root_.path() + "/" + machineFile(kOriginalPaperSourceFile))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>Other</key>\n\t<integer>1</integer>\n</dict>\n</plist>\n";
  startDialog("ModelDataNoList");
  Owned list;
  auto data = block<YDMGetOriginalPaperSourceBlock>();
  EXPECT_EQ(ask(kYDMMessageGetOriginalPaperSource, data,
                &YDMGetOriginalPaperSourceBlock::paperPathInfo, list),
            kNoErr);
  EXPECT_EQ(list.object, nullptr);
  Owned entry;
  EXPECT_EQ(matchingEntry(query({{"YULD_PSrc", yuld::Value::int32(7)}}), entry), kParamErr);
}

TEST_F(ModelDataConversation, AModelWithoutTheFileHasNoTable) {
  root_.remove(machineFile(kOriginalPaperSourceFile));
  startDialog("ModelDataNoFile");
  Owned list;
  EXPECT_EQ(paperPathInfo(list), kParamErr);
  Owned entry;
  EXPECT_EQ(matchingEntry(query({{"YULD_PSrc", yuld::Value::int32(7)}}), entry), kParamErr);
}

TEST_F(ModelDataConversation, OtherMediaOfAMediasGroup) {
  std::ofstream(root_.path() + "/" + machineFile("PDEData.dat"), std::ios::app) << "\n"
                                                                                << kMediaGroupLines;
  startDialog("ModelDataGroups");
  {
    // The first line of media 5 names its group; the given media is left out.
    Owned list;
    ASSERT_EQ(groupedMedia(string("5"), list), kNoErr);
    EXPECT_EQ(texts(list.object), (std::vector<std::string>{"6", "3"}));
  }
  {
    Owned list;
    ASSERT_EQ(groupedMedia(string("3"), list), kNoErr);
    EXPECT_EQ(texts(list.object), (std::vector<std::string>{"5", "6"}));
  }
  for (const char* alone : {"2", "10", "NoSuchMedia"}) {
    Owned list;
    EXPECT_EQ(groupedMedia(string(alone), list), kNoErr) << alone;
    EXPECT_EQ(list.object, nullptr) << alone;
  }
  Owned list;
  EXPECT_EQ(groupedMedia(nullptr, list), kParamErr);
  EXPECT_EQ(groupedMedia(keep(yuld::Value::int32(5)), list), kParamErr);
}
