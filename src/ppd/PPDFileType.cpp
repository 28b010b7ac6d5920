#include "ppd/PPDFileType.h"

#include <cups/ppd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ppd/PPDAttribute.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDText.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"

namespace {

std::string lowered(const std::string& text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string field(const char* text) { return text ? std::string(text) : std::string(); }

// Sets an environment variable for the time of one opening and puts it back afterwards.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~ScopedEnvironment() {
    if (!changed_) return;
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  int set(const std::string& value) {
    changed_ = true;
    return setenv(name_, value.c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
  bool changed_ = false;
};

}  // namespace

CQOLYPTPPDFileType::CQOLYPTPPDFileType(ConstructionKey) {}
CQOLYPTPPDFileType::~CQOLYPTPPDFileType() { cleanUpClass(); }

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::create() {
  try {
    auto source = std::make_shared<CQOLYPTPPDFileType>(ConstructionKey{});
    if (source->initializeClass() != kNoErr) return nullptr;
    return source;
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFilePath(
    const std::string& path, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  auto source = create();
  if (!source || source->setPPDFilePath(path, language, std::move(analyzer)) != kNoErr)
    return nullptr;
  return source;
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFileType(
    ppd_file_s* ppd, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  auto source = create();
  if (!source || source->setPPDFileType(ppd, language, std::move(analyzer)) != kNoErr)
    return nullptr;
  return source;
}

Status CQOLYPTPPDFileType::initializeClass() {
  if (Status status = CQOLYPTAttributeDataType::initializeClass(); status != kNoErr)
    return status;
  mPPDFileTypeP = nullptr;
  mIsOwner = false;
  return kNoErr;
}

void CQOLYPTPPDFileType::cleanUpClass() {
  // The option model points into the records: release it before the records go.
  mPPDOptionManagerP.reset();
  mPPDPageSizeManagerP.reset();
  mPPDUIConstraintManagerP.reset();
  closePPD();
}

Status CQOLYPTPPDFileType::setPPDFilePath(
    const std::string& path, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  try {
    Status status = kNoErr;
    {
      // libcups keeps only the translations of the language that LANG names.
      ScopedEnvironment lang("LANG");
      if (int result = lang.set(language.value_or("en")); result != 0) return result;
      status = openPPD(path);
    }
    if (status != kNoErr) return status;
    setLanguage(language);
    setAttributeAnalyzeManager(std::move(analyzer));
    return setupAttributeManagers();
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setPPDFileType(
    ppd_file_s* ppd, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  try {
    if (!ppd) return kParamErr;
    closePPD();
    mPPDFileTypeP = ppd;
    mIsOwner = false;
    takeRecords();
    setLanguage(language);
    setAttributeAnalyzeManager(std::move(analyzer));
    return setupAttributeManagers();
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::openPPD(const std::string& path) {
  try {
    closePPD();
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (!ppd) return kParamErr;
    mPPDFileTypeP = ppd;
    mIsOwner = true;
    takeRecords();
    return kNoErr;
  } catch (...) {
    closePPD();
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::openPPDWithFile(std::FILE* file) {
  try {
    closePPD();
    if (!file) return kParamErr;
    ppd_file_t* ppd = ppdOpen(file);
    if (!ppd) return kParamErr;
    mPPDFileTypeP = ppd;
    mIsOwner = true;
    takeRecords();
    return kNoErr;
  } catch (...) {
    closePPD();
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::closePPD() {
  forgetRecords();
  if (mPPDFileTypeP && mIsOwner) ppdClose(mPPDFileTypeP);
  mPPDFileTypeP = nullptr;
  mIsOwner = false;
  return kNoErr;
}

namespace {

struct RecordReader {
  const std::string& encoding;

  std::string text(const char* bytes) const { return ppdTextToUTF8(field(bytes), encoding); }

  PPDOptionRecord option(ppd_option_t& option) const {
    PPDOptionRecord record;
    record.keyword = text(option.keyword);
    record.defaultChoice = text(option.defchoice);
    record.text = text(option.text);
    record.order = option.order;
    record.choices.reserve(static_cast<std::size_t>(std::max(option.num_choices, 0)));
    for (int i = 0; i < option.num_choices; ++i) {
      ppd_choice_t& choice = option.choices[i];
      record.choices.push_back(PPDChoiceRecord{text(choice.choice), text(choice.text),
                                               text(choice.code), record.keyword,
                                               &choice.marked});
    }
    return record;
  }

  PPDGroupRecord group(ppd_group_t& group) const {
    PPDGroupRecord record;
    record.name = text(group.name);
    record.text = text(group.text);
    for (int i = 0; i < group.num_options; ++i) record.options.push_back(option(group.options[i]));
    for (int i = 0; i < group.num_subgroups; ++i)
      record.subGroups.push_back(this->group(group.subgroups[i]));
    return record;
  }
};

}  // namespace

void CQOLYPTPPDFileType::takeRecords() {
  forgetRecords();
  ppd_file_t* ppd = mPPDFileTypeP;
  if (!ppd) return;
  // Attribute lines in file order, read from the record's array: no shared cursor moves.
  for (int i = 0; i < ppd->num_attrs; ++i) {
    if (ppd->attrs[i] && std::string_view(ppd->attrs[i]->name) == "LanguageEncoding" &&
        ppd->attrs[i]->value) {
      mLanguageEncoding = ppd->attrs[i]->value;
      break;
    }
  }
  const RecordReader reader{mLanguageEncoding};
  mAttributes.reserve(static_cast<std::size_t>(std::max(ppd->num_attrs, 0)));
  for (int i = 0; i < ppd->num_attrs; ++i) {
    const ppd_attr_t* attr = ppd->attrs[i];
    if (!attr) continue;
    PPDAttributeRecord record;
    record.name = reader.text(attr->name);
    record.specifier = ppdAttributeTextToUTF8(record.name, field(attr->spec), mLanguageEncoding);
    record.text = ppdAttributeTextToUTF8(record.name, field(attr->text), mLanguageEncoding);
    if (attr->value)
      record.value = ppdAttributeTextToUTF8(record.name, attr->value, mLanguageEncoding);
    mAttributeIndex[lowered(record.name)].push_back(mAttributes.size());
    mAttributes.push_back(std::move(record));
  }
  for (int i = 0; i < ppd->num_groups; ++i) mGroups.push_back(reader.group(ppd->groups[i]));
  for (int i = 0; i < ppd->num_sizes; ++i) {
    ppd_size_t& size = ppd->sizes[i];
    mPageSizes.push_back(PPDSizeRecord{reader.text(size.name), &size.marked, size.width,
                                       size.length, size.left, size.bottom, size.right,
                                       size.top});
  }
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& constraint = ppd->consts[i];
    mConstraints.push_back(PPDConstraintRecord{reader.text(constraint.option1),
                                               reader.text(constraint.choice1),
                                               reader.text(constraint.option2),
                                               reader.text(constraint.choice2)});
  }
}

void CQOLYPTPPDFileType::forgetRecords() {
  mLanguageEncoding.clear();
  mGroups.clear();
  mPageSizes.clear();
  mConstraints.clear();
  mAttributes.clear();
  mAttributeIndex.clear();
}

Status CQOLYPTPPDFileType::setupAttributeManagers() {
  if (Status status = setupPPDOptionManager(); status != kNoErr) return status;
  if (Status status = setupUIConstraintManager(); status != kNoErr) return status;
  return setupPageSizeManager();
}

// Each manager that fails to build leaves its field empty; the set-up goes on.
Status CQOLYPTPPDFileType::setupPPDOptionManager() {
  mPPDOptionManagerP.reset();
  mPPDOptionManagerP = CQOLYPTPPDOptionManager::create(this);
  return kNoErr;
}

Status CQOLYPTPPDFileType::setupUIConstraintManager() {
  mPPDUIConstraintManagerP.reset();
  mPPDUIConstraintManagerP = CQOLYPTPPDUIConstraintManager::create(this);
  return kNoErr;
}

Status CQOLYPTPPDFileType::setupPageSizeManager() {
  mPPDPageSizeManagerP.reset();
  mPPDPageSizeManagerP = CQOLYPTPPDPageSizeManager::create(this);
  return kNoErr;
}

std::uint32_t CQOLYPTPPDFileType::attributeRecordCount(const std::string& keyword) const {
  auto found = mAttributeIndex.find(lowered(keyword));
  return found == mAttributeIndex.end() ? 0 : static_cast<std::uint32_t>(found->second.size());
}

const PPDAttributeRecord* CQOLYPTPPDFileType::attributeRecordAtIndex(const std::string& keyword,
                                                                     std::uint32_t index) const {
  auto found = mAttributeIndex.find(lowered(keyword));
  if (found == mAttributeIndex.end() || index >= found->second.size()) return nullptr;
  return &mAttributes[found->second[index]];
}

const PPDAttributeRecord* CQOLYPTPPDFileType::attributeRecordForKeyword(
    const std::string& keyword, const std::string& specifier) const {
  auto found = mAttributeIndex.find(lowered(keyword));
  if (found == mAttributeIndex.end()) return nullptr;
  for (std::size_t position : found->second) {
    if (mAttributes[position].specifier == specifier) return &mAttributes[position];
  }
  return nullptr;
}

std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTPPDFileType::makeAttribute(
    const PPDAttributeRecord& record) const {
  // A line without a value makes no record.
  if (!record.value) return nullptr;
  return CQOLYPTPPDAttribute::create(record.name, record.specifier, record.text, record.value,
                                     attributeAnalyzeManager().get());
}

Status CQOLYPTPPDFileType::attributeDataForKeyword(
    const std::string& keyword, std::uint32_t index,
    std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const {
  try {
    const PPDAttributeRecord* record = attributeRecordAtIndex(keyword, index);
    if (!record) return kParamErr;
    auto made = makeAttribute(*record);
    if (!made) return kParamErr;
    if (attribute) *attribute = std::move(made);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::attributeCountForKeywordCount(const std::string& keyword,
                                                         std::uint32_t* count) const {
  if (count) *count = attributeRecordCount(keyword);
  return kNoErr;
}

Status CQOLYPTPPDFileType::attributeForKeyword(
    const std::string& keyword, const std::string& specifier,
    std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const {
  try {
    const PPDAttributeRecord* record = attributeRecordForKeyword(keyword, specifier);
    if (!record) return kParamErr;
    auto made = makeAttribute(*record);
    if (!made) return kParamErr;
    if (attribute) *attribute = std::move(made);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

std::uint32_t CQOLYPTPPDFileType::groupCount() const {
  return static_cast<std::uint32_t>(mGroups.size());
}

Status CQOLYPTPPDFileType::groupDataAtIndex(std::uint32_t index,
                                            std::shared_ptr<CQOLYPTPPDGroup>* group) {
  try {
    if (index >= mGroups.size()) return kParamErr;
    // A group that cannot be built is handed out as none.
    if (group) *group = CQOLYPTPPDGroup::create(&mGroups[index], this);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

std::uint32_t CQOLYPTPPDFileType::pageSizeCount() const {
  return static_cast<std::uint32_t>(mPageSizes.size());
}

namespace {

// A new object on the index-th record; an absent out-parameter makes nothing.
template <class Object, class Record>
Status objectAtIndex(const std::vector<Record>& records, std::uint32_t index,
                     std::shared_ptr<Object>* object) {
  try {
    if (index >= records.size()) return kParamErr;
    if (!object) return kNoErr;
    *object = Object::create(&records[index]);
    return *object ? kNoErr : kParamErr;
  } catch (...) {
    return kParamErr;
  }
}

}  // namespace

Status CQOLYPTPPDFileType::pageSizeDataAtIndex(std::uint32_t index,
                                               std::shared_ptr<CQOLYPTPPDPageSize>* pageSize) {
  return objectAtIndex(mPageSizes, index, pageSize);
}

std::uint32_t CQOLYPTPPDFileType::uiConstraintCount() const {
  return static_cast<std::uint32_t>(mConstraints.size());
}

Status CQOLYPTPPDFileType::uiConstraintDataAtIndex(
    std::uint32_t index, std::shared_ptr<CQOLYPTPPDUIConstraint>* uiConstraint) {
  return objectAtIndex(mConstraints, index, uiConstraint);
}
