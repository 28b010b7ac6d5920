// The PPD source: a printer's PPD opened through libcups (or a record that the caller opened
// and keeps), copied into plain records right after opening. The option model, the page
// sizes and the UI constraints are built from those copies; only marks are written back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Vocabulary.h"
#include "os/Status.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDRecords.h"

struct ppd_attr_s;
struct ppd_file_s;
class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTPPDGroup;
class CQOLYPTPPDICCProfileAttributeManager;
class CQOLYPTPPDOptionManager;
class CQOLYPTPPDPageSize;
class CQOLYPTPPDPageSizeManager;
class CQOLYPTPPDUIConstraint;
class CQOLYPTPPDUIConstraintManager;
namespace yuld {
class PPDReading;
class Value;
}  // namespace yuld

// What a PPD source reads of the client's system object when it opens.
struct PPDSourceSystemInfo {
  // Converts a language code through the language conversion table of the library's
  // resource bundle (ignoring case when asked; a code that the table lacks converts to
  // itself). A failing status means there is no table.
  using LanguageConverter =
      std::function<Status(const std::string& code, bool ignoringCase, std::string& converted)>;

  // Handed to every attribute record the source makes.
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> attributeAnalyzeManager;
  // The language code a Converter client asked for; none for other clients.
  std::optional<std::string> specifyLanguageCode;
  std::int32_t clientInfo = kClientInfoNone;
  // The CUPS queue name.
  std::optional<std::string> printerID;
  // None: there is no conversion table.
  LanguageConverter convertLanguage;
};

class CQOLYPTPPDFileType : public CQOLYPTAttributeDataType {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  explicit CQOLYPTPPDFileType(ConstructionKey);
  ~CQOLYPTPPDFileType() override;
  CQOLYPTPPDFileType(const CQOLYPTPPDFileType&) = delete;
  CQOLYPTPPDFileType& operator=(const CQOLYPTPPDFileType&) = delete;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDFileType> create();
  // Each runs create() and then the set operation of the same arguments; none when that
  // fails.
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFileType(
      ppd_file_s* ppd, const PPDSourceSystemInfo& system);
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFilePath(
      const std::string& path, const std::optional<std::string>& language,
      const PPDSourceSystemInfo& system);
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFilePath(
      const std::string& path, const PPDSourceSystemInfo& system);
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFileName(
      const std::string& queueName, const PPDSourceSystemInfo& system);
  // Shorter forms for callers that have only an analyser: the language opening of a file,
  // and the wrapping of a record with the language given as the client's language code.
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFilePath(
      const std::string& path, const std::optional<std::string>& language,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer = nullptr);
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFileType(
      ppd_file_s* ppd, const std::optional<std::string>& language,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer = nullptr);

  // Set operations: each runs once on a new source.
  // Wraps a record that the caller opened, keeps open and closes. On platform releases of
  // 1187.0 and later, for clients other than a Converter, the queue's PPD is fetched and
  // opened as the localized companion in the chosen language, which then answers the
  // attribute lookups; without a companion the record's own attributes answer.
  Status setPPDFileType(ppd_file_s* ppd, const PPDSourceSystemInfo& system);
  // These openings, and the file opened as it is without a companion, hold the translation
  // lines of the language they choose, as the opening in a language does.
  // The PPD's text in memory. Empty data, or data not written whole, gives -36.
  Status setPPDData(std::string_view data, const PPDSourceSystemInfo& system);
  // The same from a data value (any other kind: -50), which the reading keeps instead of a
  // copy of its bytes.
  Status setPPDData(const yuld::Value& data, const PPDSourceSystemInfo& system);
  // A gzip-compressed PPD, read in process; a file that is missing, damaged or cut short
  // gives -50 and nothing of it is parsed.
  Status setGZippedPPDFilePath(const std::string& path, const PPDSourceSystemInfo& system);
  // Opens the file while libcups sees the language (none: "en"), which keeps that
  // language's translations; the source's language is then the one given. The process
  // state libcups reads is put back exactly on every way out.
  Status setPPDFilePath(const std::string& path, const std::optional<std::string>& language,
                        const PPDSourceSystemInfo& system);
  // The same for PPD data (any other kind: -50), through the process's kept readings.
  Status setPPDData(const yuld::Value& data, const std::optional<std::string>& language,
                    const PPDSourceSystemInfo& system);
  // Opens the file as it is; on releases of 1187.0 and later, when the client gave a
  // language code, the file is opened again as the localized companion.
  Status setPPDFilePath(const std::string& path, const PPDSourceSystemInfo& system);
  // The queue's PPD, fetched from CUPS; the temporary copy is removed before returning.
  Status setPPDFileName(const std::string& queueName, const PPDSourceSystemInfo& system);

  // PPDLanguageMethod
  // Chooses the source's language among the PPD's cupsLanguages: the candidate (else
  // libcups's default language), then the user's preferred languages. Always 0; no match
  // leaves the source without a language.
  Status setupLauguage(const std::optional<std::string>& candidate,
                       const PPDSourceSystemInfo::LanguageConverter& convert = {});
  // The listed code that matches the language libcups gives for the candidate (none: its
  // default language). A candidate longer than libcups's buffer matches nothing.
  std::optional<std::string> matchingLanguageFromCUPSLangDefault(
      const std::optional<std::string>& candidate,
      const PPDSourceSystemInfo::LanguageConverter& convert = {}) const;
  // The best-matching listed code, or none.
  std::optional<std::string> matchingLauguageTypeInCUPSLanguages(
      const std::string& candidate,
      const PPDSourceSystemInfo::LanguageConverter& convert = {}) const;
  // The user's preferred languages, each converted through the table; -50 when none are
  // known or there is no table, else the table's failure.
  static Status appleLanguagesCodeArray(std::vector<std::string>& languages,
                                        const PPDSourceSystemInfo::LanguageConverter& convert);
  // Before release 949.0 the running application's language, converted through the table;
  // -50 from 949.0 on.
  static Status applicationLanguageCode(std::string& languageCode,
                                        const PPDSourceSystemInfo::LanguageConverter& convert);

  // PPDFileMethod
  Status openPPD(const std::string& path);
  Status openPPDWithFile(std::FILE* file);
  Status closePPD();
  // The path of the temporary copy of the queue's PPD that CUPS writes, or none. The
  // caller removes the copy.
  static std::optional<std::string> printerPPDFileForName(
      const std::optional<std::string>& queueName);
  // Removes the file; a failing removal gives -1.
  static Status unlinkPrinterPPDFile(const std::string& path);

  // PPDAttributeMethod
  // The index-th line of the main keyword as a record; -50 past the last.
  Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const override;
  // Always 0; no line gives the count 0.
  Status attributeCountForKeywordCount(const std::string& keyword,
                                       std::uint32_t* count) const override;
  // The texts that the index-th line's record would hold, made without the record.
  Status attributeTextsForKeyword(const std::string& keyword, std::uint32_t index,
                                  CQOLYPTPPDAttribute::Texts* texts) const override;
  // The first line of the keyword whose specifier equals the given one byte for byte; -50
  // when there is none. Reads this source's own record even with a companion set.
  Status attributeForKeyword(const std::string& keyword, const std::string& specifier,
                             std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const;
  using CQOLYPTAttributeDataType::attributeForKeyword;
  // The base's family managers (with the option table among them), then the ICC profile,
  // UI constraint and page size managers.
  Status setupAttributeManagers() override;
  Status setupPPDOptionManager() override;
  Status setupPPDICCProfileAttributeManager();
  Status setupUIConstraintManager();
  Status setupPageSizeManager();
  // Opens the path as the localized companion in this source's language. Answers 0 also
  // when the companion cannot be opened; the source then has none.
  Status setupLocalizedAttributeDataType(const std::string& path,
                                         const PPDSourceSystemInfo& system);
  // The same from the queue's PPD data.
  Status setupLocalizedAttributeDataType(const yuld::Value& data,
                                         const PPDSourceSystemInfo& system);
  // Number of lines of a main keyword (compared without regard to ASCII case, as libcups
  // does); 0 when there is none.
  std::uint32_t attributeRecordCount(const std::string& keyword) const;
  // The index-th line of a main keyword in file order, or none.
  const PPDAttributeRecord* attributeRecordAtIndex(const std::string& keyword,
                                                   std::uint32_t index) const;
  // The first line of a main keyword whose specifier equals the given one byte for byte.
  const PPDAttributeRecord* attributeRecordForKeyword(const std::string& keyword,
                                                      const std::string& specifier) const;

  // PPDRecordMethod
  std::uint32_t groupCount() const;
  Status groupDataAtIndex(std::uint32_t index, std::shared_ptr<CQOLYPTPPDGroup>* group);
  std::uint32_t pageSizeCount() const;
  Status pageSizeDataAtIndex(std::uint32_t index, std::shared_ptr<CQOLYPTPPDPageSize>* pageSize);
  std::uint32_t uiConstraintCount() const;
  Status uiConstraintDataAtIndex(std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDUIConstraint>* uiConstraint);
  // Every constraint in PPD order, made at once.
  Status uiConstraintDatas(std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>>* uiConstraints);

  // AccessorMethod
  // The managers: the localized companion's when one is set, else this source's own.
  CQOLYPTPPDOptionManager* ppdOptionManager() const;
  CQOLYPTPPDUIConstraintManager* ppdUIConstraintManager() const;
  CQOLYPTPPDPageSizeManager* ppdPageSizeManager() const;
  std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager> ppdICCProfileAttributeManager() const;
  // The companion, or none.
  std::shared_ptr<CQOLYPTPPDFileType> localizedPPDFileType() const;

  // Custom paper limits of this source's own record, in points; 0 without a record.
  double customMaxWidth() const;
  double customMaxHeight() const;
  double customMinWidth() const;
  double customMinHeight() const;
  // -50 without a record.
  Status customMaxWidth(double* width, double* height) const;
  Status customMinWidth(double* width, double* height) const;
  // YES when the maximum custom width and height are both above 0; -50 without a record.
  Status isSupportCustomPaper(bool* isSupport) const;

  // Vendor keywords. The record's own product and manufacturer strings; the others are
  // values of vendor attributes, read like every attribute (from the companion when set).
  // The product string less one leading "(" and one trailing ")"; -50 without one.
  Status modelName(std::string* name) const;
  Status manufacturer(std::string* name) const;
  // The model name less a leading manufacturer string (as written or in capitals) and the
  // blanks after it.
  Status deviceID(std::string* deviceID) const;
  Status printerPrefID(std::string* printerPrefID) const;
  // "1" when the value is missing or "0"; never fails.
  Status defaultInkSet(std::string* inkSet) const;
  Status addressType(std::string* addressType) const;
  Status driverBasePath(std::string* path) const;
  // The utility's file name without its extension.
  Status utilityName(std::string* name) const;
  // Bit n of "YULDDriverSystem" when 0 <= n <= 63, else bit 0; never fails.
  Status driverSystemBitData(std::uint64_t* bits) const;
  // No option is ever installable: none, status 0.
  Status installableOptions(std::optional<std::vector<std::string>>* options) const;

  // The libcups record, for the few callers that hand it on; none when closed.
  ppd_file_s* ppdFile() const { return mPPDFileTypeP; }
  bool isOwner() const { return mIsOwner; }
  // The PPD's LanguageEncoding as written ("ISOLatin1"), empty when it names none.
  const std::string& languageEncoding() const { return mLanguageEncoding; }

 protected:
  Status initializeClass() override;
  void cleanUpClass();

 private:
  // Copies what the open record holds; run once per opening.
  void takeRecords();
  void forgetRecords();
  // Holds the record that `open` gives (none: kParamErr) in place of the open one.
  Status replaceOpenPPD(const std::function<ppd_file_s*()>& open);
  // The converted texts of the attribute line at the position, made on first use and kept.
  const PPDAttributeRecord& attributeRecordAtPosition(std::size_t position) const;
  PPDAttributeRecord convertedAttributeRecord(std::size_t position) const;
  static bool isEscapedAttributeName(std::string_view name);
  std::shared_ptr<CQOLYPTPPDAttribute> makeAttribute(PPDAttributeRecord record) const;
  // The process's reading of the bytes (a kept one, or a fresh parse through an anonymous
  // stream), lent to this source until it closes.
  Status openPPDWithBytes(std::string_view data, const yuld::Value* holder = nullptr);
  Status setPPDData(std::string_view data, const PPDSourceSystemInfo& system,
                    const yuld::Value* holder);
  // The language choice, the analyser and every manager, as each opening ends. `open` reads
  // the PPD again, in the chosen language; with a companion path, a companion opened from it
  // answers instead when it opens.
  // Opens through `open` while libcups sees the language (none: "en"), then sets up on the
  // reading with the given language as the source's.
  Status setPPDInLanguage(const std::function<Status()>& open,
                          const std::optional<std::string>& language,
                          const PPDSourceSystemInfo& system);
  Status setupOpenedPPD(const PPDSourceSystemInfo& system, const std::function<Status()>& open,
                        const std::string* companionPath = nullptr);
  // Whether the record holds a line of the language ("<language>.<keyword>").
  bool holdsLinesOfLanguage(const std::string& language) const;
  // Without a companion on the releases that want one, the source answers from its own
  // record.
  Status setupWithoutCompanion();
  // The value of the first attribute of the keyword, or -50.
  Status vendorValue(const char* keyword, std::string* value) const;

  ppd_file_s* mPPDFileTypeP = nullptr;
  bool mIsOwner = false;
  // The lent reading that mPPDFileTypeP belongs to, when it came from bytes; given back to the
  // process's store on closing.
  std::unique_ptr<yuld::PPDReading> mReading;
  std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager> mPPDICCProfileAttributeManagerP;
  std::unique_ptr<CQOLYPTPPDUIConstraintManager> mPPDUIConstraintManagerP;
  std::unique_ptr<CQOLYPTPPDPageSizeManager> mPPDPageSizeManagerP;
  std::unique_ptr<CQOLYPTPPDOptionManager> mPPDOptionManagerP;

  std::string mLanguageEncoding;
  std::vector<PPDGroupRecord> mGroups;
  std::vector<PPDSizeRecord> mPageSizes;
  std::vector<PPDConstraintRecord> mConstraints;
  // The attribute lines of the open record in file order, and their converted texts, made
  // when first asked for: most lines are never read.
  std::vector<const ppd_attr_s*> mAttributes;
  mutable std::vector<std::unique_ptr<PPDAttributeRecord>> mAttributeRecords;
  // Main keyword (as the record holds it, compared without regard to ASCII case) to where
  // the positions of its lines stand in mAttributeLinePositions, which holds each keyword's
  // positions together in file order.
  struct KeywordHash {
    std::size_t operator()(std::string_view keyword) const;
  };
  struct KeywordEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct KeywordLines {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  std::unordered_map<std::string_view, KeywordLines, KeywordHash, KeywordEqual> mAttributeIndex;
  std::vector<std::size_t> mAttributeLinePositions;
  void indexAttributeLines();
  // The positions of a keyword's lines; empty when it has none.
  std::span<const std::size_t> attributePositions(std::string_view keyword) const;
  // Asks the processor to fetch the CUPS record at the position ahead of its use.
  void prefetchAttribute(std::size_t position) const;
  // The keyword asked for last (as asked) and its positions.
  mutable std::string mLastKeywordP;
  mutable std::span<const std::size_t> mLastKeywordPositionsP;
};
