// The PPD source: a printer's PPD opened through libcups (or a record that the caller opened
// and keeps), copied into plain records right after opening. The option model, the page
// sizes and the UI constraints are built from those copies; only marks are written back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/Status.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDRecords.h"

struct ppd_file_s;
class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTPPDGroup;
class CQOLYPTPPDOptionManager;
class CQOLYPTPPDPageSize;
class CQOLYPTPPDPageSizeManager;
class CQOLYPTPPDUIConstraint;
class CQOLYPTPPDUIConstraintManager;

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
  // Opens the file in the given language (none: the PPD's own texts). The analyser is handed
  // to every attribute record the source makes.
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFilePath(
      const std::string& path, const std::optional<std::string>& language,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer = nullptr);
  // Wraps a record that the caller opened, keeps open and closes.
  static std::shared_ptr<CQOLYPTPPDFileType> createWithPPDFileType(
      ppd_file_s* ppd, const std::optional<std::string>& language,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer = nullptr);
  // LANG names the language while libcups reads, which keeps that language's translations;
  // it is put back (or removed) afterwards.
  Status setPPDFilePath(const std::string& path, const std::optional<std::string>& language,
                        std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);
  Status setPPDFileType(ppd_file_s* ppd, const std::optional<std::string>& language,
                        std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);

  // PPDFileMethod
  Status openPPD(const std::string& path);
  Status openPPDWithFile(std::FILE* file);
  Status closePPD();

  // PPDAttributeMethod
  // The index-th line of the main keyword as a record; -50 past the last.
  Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const override;
  // Always 0; no line gives the count 0.
  Status attributeCountForKeywordCount(const std::string& keyword,
                                       std::uint32_t* count) const override;
  // The first line of the keyword whose specifier equals the given one byte for byte; -50
  // when there is none. Reads this source's own record even with a companion set.
  Status attributeForKeyword(const std::string& keyword, const std::string& specifier,
                             std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const;
  using CQOLYPTAttributeDataType::attributeForKeyword;
  Status setupAttributeManagers();
  Status setupPPDOptionManager();
  Status setupUIConstraintManager();
  Status setupPageSizeManager();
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

  // AccessorMethod
  CQOLYPTPPDOptionManager* ppdOptionManager() const { return mPPDOptionManagerP.get(); }
  CQOLYPTPPDUIConstraintManager* ppdUIConstraintManager() const {
    return mPPDUIConstraintManagerP.get();
  }
  CQOLYPTPPDPageSizeManager* ppdPageSizeManager() const { return mPPDPageSizeManagerP.get(); }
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
  std::shared_ptr<CQOLYPTPPDAttribute> makeAttribute(const PPDAttributeRecord& record) const;

  ppd_file_s* mPPDFileTypeP = nullptr;
  bool mIsOwner = false;
  std::unique_ptr<CQOLYPTPPDUIConstraintManager> mPPDUIConstraintManagerP;
  std::unique_ptr<CQOLYPTPPDPageSizeManager> mPPDPageSizeManagerP;
  std::unique_ptr<CQOLYPTPPDOptionManager> mPPDOptionManagerP;

  std::string mLanguageEncoding;
  std::vector<PPDGroupRecord> mGroups;
  std::vector<PPDSizeRecord> mPageSizes;
  std::vector<PPDConstraintRecord> mConstraints;
  std::vector<PPDAttributeRecord> mAttributes;
  // ASCII-lowercased main keyword to the positions of its lines in mAttributes.
  std::unordered_map<std::string, std::vector<std::size_t>> mAttributeIndex;
};
