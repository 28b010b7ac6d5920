/*
 * Serves a model's plug-in attribute file as an attribute source: it finds the file, has it read
 * into a table and answers lookups by name and index from that table. The set operations chain
 * from bundle name to path to table, and the last of them stores language and table before the
 * managers are built. Lines added later go into the table first and then, family by family, into
 * the managers; removal walks the same family list and ends with the table. An addition hands out
 * its records by name, and a removal needs those same objects back.
 */
#include "ppd/MachinePluginType.h"

#include <array>

#include "engine/Vocabulary.h"
#include "os/Bundle.h"
#include "os/File.h"
#include "os/Paths.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginOption.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDAvailableWidthAttribute.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConditionValueAttribute.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDConstrainedValueAttribute.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttribute.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttribute.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDHelpTagAttribute.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttribute.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDLinkValueAttribute.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLocalizedStringAttribute.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttribute.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttribute.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

// A family that takes added lines: its attribute name, its manager in a source and the
// class of its records.
struct AddedLineFamily {
  const char* attributeName;
  // Asks the given source for its manager at each call, so a row holds no manager of its own and
  // one list serves every source. The result may be null.
  std::shared_ptr<CQOLYPTPPDAttributeManager> (*manager)(const CQOLYPTAttributeDataType&);
  // Tells the manager which record class to use for this family. It is stored per row because two
  // families can share one: both width families use CQOLYPTPPDAvailableWidthAttribute.
  CQOLYPTPPDAttribute::AttributeClass attributeClass;
};

// Builds one row from types alone. The getter is a template argument, not a function argument, so
// the lambda below captures nothing and can be stored as a plain function pointer.
template <class Manager, class Attribute,
          std::shared_ptr<Manager> (CQOLYPTAttributeDataType::*getter)() const>
AddedLineFamily family() {
  return {Manager::kAttributeName,
          [](const CQOLYPTAttributeDataType& source) -> std::shared_ptr<CQOLYPTPPDAttributeManager> {
            // The typed manager pointer converts to the base class here, and a null one stays
            // null.
            return (source.*getter)();
          },
          CQOLYPTPPDAttribute::attributeClass<Attribute>()};
}

using Source = CQOLYPTAttributeDataType;

// In the order in which both the addition and the removal visit them. Added localized
// strings go to the localized string manager under the bare name, whatever language it
// read.
const std::array<AddedLineFamily, 13>& addedLineFamilies() {
  // Built once, on the first call, and shared by all sources. The size must equal the number of
  // rows: a larger one would leave zeroed rows at the end, whose null manager function the loops
  // would call.
  static const std::array<AddedLineFamily, 13> families = {
      family<CQOLYPTPPDPresetAttributeManager, CQOLYPTPPDPresetAttribute,
             &Source::ppdPresetAttributeManager>(),
      family<CQOLYPTPPDHelpTagAttributeManager, CQOLYPTPPDHelpTagAttribute,
             &Source::ppdHelpTagAttributeManager>(),
      family<CQOLYPTPPDMultiUIConstraintAttributeManager, CQOLYPTPPDMultiUIConstraintAttribute,
             &Source::ppdMultiUIConstraintAttributeManager>(),
      family<CQOLYPTPPDLinkValueAttributeManager, CQOLYPTPPDLinkValueAttribute,
             &Source::ppdLinkValueAttributeManager>(),
      family<CQOLYPTPPDConstrainedValueAttributeManager, CQOLYPTPPDConstrainedValueAttribute,
             &Source::ppdConstrainedValueAttributeManager>(),
      family<CQOLYPTPPDUICurrentValueFixAttributeManager, CQOLYPTPPDUICurrentValueFixAttribute,
             &Source::ppdUICurrentValueFixAttributeManager>(),
      family<CQOLYPTPPDLocalizedStringAttributeManager, CQOLYPTPPDLocalizedStringAttribute,
             &Source::ppdLocalizedStringAttributeManager>(),
      family<CQOLYPTPPDConditionValueAttributeManager, CQOLYPTPPDConditionValueAttribute,
             &Source::ppdConditionValueAttributeManager>(),
      family<CQOLYPTPPDDynamicLocalizeAttributeManager, CQOLYPTPPDDynamicLocalizeAttribute,
             &Source::ppdDynamicLocalizeAttributeManager>(),
      family<CQOLYPTPPDAvailableWidthAttributeManager, CQOLYPTPPDAvailableWidthAttribute,
             &Source::ppdAvailableWidthAttributeManager>(),
      family<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager,
             CQOLYPTPPDAvailableWidthAttribute,
             &Source::ppdLFPCutPaperAvailableWidthAttributeManager>(),
      family<CQOLYPTPPDHierarchizedMenuInfoAttributeManager,
             CQOLYPTPPDHierarchizedMenuInfoAttribute,
             &Source::ppdHierarchizedMenuInfoAttributeManager>(),
      family<CQOLYPTPPDExtendItemInfoAttributeManager, CQOLYPTPPDExtendItemInfoAttribute,
             &Source::ppdExtendItemInfoAttributeManager>(),
  };
  return families;
}

const CQOLYPTMachinePluginAttrFile::AttributeList* recordsNamed(
    const CQOLYPTMachinePluginType::AttributeTable& table, const char* name) {
  // Null means that the table has no such name. The pointer leads into the table itself, so it
  // holds only while the table and that entry exist.
  const auto found = table.find(name);
  return found == table.end() ? nullptr : &found->second;
}

// A name that stays inside the folder it names a child of.
bool isPlainFolderName(const std::string& name) {
  // "Photo" passes, while "", "..", "a/b" and a name with a zero byte, at which a C path would
  // end, do not. Names that merely begin with a dot, such as ".x", pass.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

constexpr const char* kPluginResourceName = "PDEData";
constexpr const char* kPluginResourceType = "dat";

}  // namespace

CQOLYPTMachinePluginType::CQOLYPTMachinePluginType(ConstructionKey) {}
CQOLYPTMachinePluginType::~CQOLYPTMachinePluginType() = default;

Status CQOLYPTMachinePluginType::setupPPDOptionManager() {
  try {
    // Dropped before the rebuild, so that a failure leaves no options instead of those of a former
    // table.
    mPPDOptionManagerP.reset();
    auto manager = CQOLYPTPPDOptionManager::create();
    // The option manager is handed this maker and calls it with an "OpenUI" attribute and the
    // source to search. Its result is the base option type, and null reports an option that could
    // not be made.
    const CQOLYPTPPDOptionManager::MachinePluginOptionMaker makeOption =
        [](const std::shared_ptr<CQOLYPTPPDAttribute>& openUI,
           const CQOLYPTAttributeDataType& source) -> std::shared_ptr<CQOLYPTPPDOption> {
      return CQOLYPTMachinePluginOption::createWithOptionNameAttribute(openUI, source);
    };
    // A table that cannot be built leaves the source without one; the set-up goes on.
    if (manager && manager->setupPPDOptionsWithMachinePluginType(*this, makeOption) == kNoErr) {
      mPPDOptionManagerP = std::move(manager);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::setupPPDOptionManager");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTMachinePluginType> CQOLYPTMachinePluginType::create() {
  try {
    // The key type is protected, so outside code has to come through the create functions and
    // cannot get a source that skipped initializeClass.
    auto source = std::make_shared<CQOLYPTMachinePluginType>(ConstructionKey{});
    if (source->initializeClass() != kNoErr) return nullptr;
    return source;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::create");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTMachinePluginType> CQOLYPTMachinePluginType::createWithMachinePluginName(
    const std::string& machineBundleName, const std::string& driverBasePath,
    const std::optional<std::string>& language, const std::string& inkSet,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  auto source = create();
  // A source whose set operation fails is dropped whole, so the caller gets either a source with
  // its file read or null.
  if (!source || source->setMachinePluginName(machineBundleName, driverBasePath, language,
                                              inkSet, std::move(analyzer)) != kNoErr) {
    return nullptr;
  }
  return source;
}

std::shared_ptr<CQOLYPTMachinePluginType>
CQOLYPTMachinePluginType::createWithMachinePluginFilePath(
    const std::string& path, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  auto source = create();
  if (!source || source->setMachinePluginFilePath(path, language, std::move(analyzer)) != kNoErr) {
    return nullptr;
  }
  return source;
}

Status CQOLYPTMachinePluginType::initializeClass() {
  // The base part is set up first, and its failure is passed on before any field of this class is
  // touched.
  if (Status status = CQOLYPTAttributeDataType::initializeClass(); status != kNoErr) {
    return status;
  }
  mMachinePluginAttrFileP.reset();
  mIsManualInkSet = false;
  mPPDOptionManagerP.reset();
  return kNoErr;
}

Status CQOLYPTMachinePluginType::setMachinePluginName(
    const std::string& machineBundleName, const std::string& driverBasePath,
    const std::optional<std::string>& language, const std::string& inkSet,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  try {
    bool isManualInkSet = false;
    const auto path =
        machinePluginPathWithName(machineBundleName, driverBasePath, inkSet, &isManualInkSet);
    // Describes the search just made, so it is stored even when no file was found; it is false in
    // that case.
    mIsManualInkSet = isManualInkSet;
    if (!path) return kParamErr;
    return setMachinePluginFilePath(*path, language, std::move(analyzer));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::setMachinePluginName");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::setMachinePluginFilePath(
    const std::string& path, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  try {
    // The file is read into a new reader. The member is replaced only after the whole read
    // succeeded, so a syntax error leaves the current table in use.
    auto attributeFile = CQOLYPTMachinePluginAttrFile::create();
    if (!attributeFile) {
      YULD_TRACE_NOTE("the reader of the machine plug-in file %s could not be made", path.c_str());
      return kParamErr;
    }
    // The analyzer is copied here, not moved, because the read below still needs the local
    // pointer.
    setAttributeAnalyzeManager(analyzer);
    if (Status status = attributeFile->setupAttributeInfosFromFile(path, analyzer.get());
        status != kNoErr) {
      return status;
    }
    return setMachinePluginFileAttributeFile(std::move(attributeFile), language);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::setMachinePluginFilePath");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::setMachinePluginFileAttributeFile(
    std::shared_ptr<CQOLYPTMachinePluginAttrFile> attributeFile,
    const std::optional<std::string>& language) {
  // Language and table have to be in place before the managers are built: the plug-in options
  // choose their names by language, and lookups without a table answer success with nothing handed
  // out.
  setLanguage(language);
  mMachinePluginAttrFileP = std::move(attributeFile);
  return setupAttributeManagers();
}

std::optional<std::string> CQOLYPTMachinePluginType::machinePluginPathWithName(
    const std::string& machineBundleName, const std::string& driverBasePath,
    const std::string& inkSet, bool* isManualInkSet) {
  // Cleared at the start so that every early return leaves false behind. A caller that does not
  // need the answer passes null.
  if (isManualInkSet) *isManualInkSet = false;
  // Without a bundle name there is no machine folder to look in.
  if (machineBundleName.empty()) {
    YULD_TRACE_NOTE("the PPD has no *%s", kMachineBundleNameKeyword);
    return std::nullopt;
  }
  // The driver base path is a fixed platform path, resolved under the root folder like
  // the folders of every other driver data file.
  const std::string machineFolder = yuld::rootedPath(driverBasePath + "/Machine/");
  // With base path "/Drv" and bundle name "M1" this is "/Drv/Machine/M1" under the root folder.
  const std::string bundlePath = yuld::joinPath(machineFolder, machineBundleName);
  const auto bundle = yuld::Bundle::withPath(bundlePath);
  if (!bundle) {
    YULD_TRACE_NOTE("%s", yuld::missingEntryCause(machineFolder, machineBundleName).c_str());
    return std::nullopt;
  }
  // The file directly among the bundle's resources wins. The ink set is then not looked at, and
  // the flag stays false.
  if (auto path = bundle->pathForResource(kPluginResourceName, kPluginResourceType)) {
    return path;
  }
  std::optional<std::string> path;
  // The ink set becomes a folder name inside the bundle, so one that could lead elsewhere is not
  // searched. It ends as "not found", the same as a folder without the file.
  if (isPlainFolderName(inkSet)) {
    path = bundle->pathForResource(kPluginResourceName, kPluginResourceType, inkSet);
  }
  if (!path) {
    YULD_TRACE_NOTE("cannot find %s.%s in %s (nor in its ink set folder %s)", kPluginResourceName,
                    kPluginResourceType, bundlePath.c_str(), inkSet.c_str());
  }
  // Reached only when the first search failed, so a path at this point comes from the ink set
  // folder.
  if (path && isManualInkSet) *isManualInkSet = true;
  return path;
}

Status CQOLYPTMachinePluginType::machinePluginDateInfo(const std::string& machineBundleName,
                                                       const std::string& driverBasePath,
                                                       const std::string& inkSet,
                                                       double* creationDate,
                                                       double* modificationDate) {
  try {
    // Uses the same search as the set operations, so the dates belong to the file they would read.
    // The file is not parsed, and the ink set answer is not wanted here.
    const auto path = machinePluginPathWithName(machineBundleName, driverBasePath, inkSet, nullptr);
    if (!path) return kParamErr;
    yuld::FileInfo info;
    // Neither date is written unless the file's information was obtained. Either pointer may be
    // null when only the other date is needed.
    if (Status status = yuld::fileInfo(*path, info); status != kNoErr) return status;
    if (creationDate) *creationDate = info.creationDate;
    if (modificationDate) *modificationDate = info.modificationDate;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::machinePluginDateInfo");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::attributeDataForKeyword(
    const std::string& keyword, std::uint32_t index,
    std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const {
  try {
    // No table and an unknown name both return success without writing the attribute, so a caller
    // has to clear its pointer first and test it afterwards.
    if (!mMachinePluginAttrFileP) return kNoErr;
    const auto* records = mMachinePluginAttrFileP->machinePluginAtributesForAttributeName(keyword);
    if (!records) return kNoErr;
    // Indexes start at 0: with two records, 0 and 1 are served and 2 is an error. This check must
    // come before the access, since operator[] on a vector does not test its range.
    if (index >= records->size()) return kParamErr;
    // Hands out shared ownership of the table's own record object, not a duplicate of it. A caller
    // may pass null just to learn whether the index exists.
    if (attribute) *attribute = (*records)[index];
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::attributeDataForKeyword");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::attributeCountForKeywordCount(const std::string& keyword,
                                                               std::uint32_t* count) const {
  try {
    // Success does not mean that the count was written: without a table or without the name it
    // keeps the caller's value. Callers should set it to 0 before the call.
    if (!mMachinePluginAttrFileP) return kNoErr;
    const auto* records = mMachinePluginAttrFileP->machinePluginAtributesForAttributeName(keyword);
    if (records && count) *count = static_cast<std::uint32_t>(records->size());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::attributeCountForKeywordCount");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::addAttributes(
    const CQOLYPTMachinePluginAttrFile::AttributeList* attributes,
    CQOLYPTPPDAttributeManager* manager, CQOLYPTPPDAttribute::AttributeClass attributeClass) {
  try {
    // A source without this manager skips the family and reports success, so an addition goes on
    // with the next one. The records still stay in the table.
    if (!manager) return kNoErr;
    // The list may be null, since it is passed on as recordsNamed returned it for a family that
    // the added lines do not mention.
    return manager->addAttributes(attributes, attributeClass, attributeAnalyzeManager().get());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::addAttributes");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::addMachinePluginAttributes(
    const std::vector<std::string>* lines, AttributeTable* addedAttributeInfos) {
  try {
    // No list of lines is an addition of nothing and succeeds, even when no file was read; the
    // table is required only when there are lines.
    if (!lines) return kNoErr;
    if (!mMachinePluginAttrFileP) {
      YULD_TRACE_NOTE("lines are added to a machine plug-in whose file was not read");
      return kParamErr;
    }
    // Collected locally and handed to the caller only after the last family succeeded, so a failed
    // addition leaves the caller's table as it was.
    AttributeTable added;
    // The table comes first because this step parses the lines and creates the records that the
    // families then receive. A failure here needs no undoing, as the reader then adds nothing.
    if (Status status = mMachinePluginAttrFileP->addAttributeInfosFromAttributeStreamDatas(
            *lines, &added, attributeAnalyzeManager().get());
        status != kNoErr) {
      return status;
    }
    const auto& families = addedLineFamilies();
    for (std::size_t i = 0; i < families.size(); ++i) {
      // Each family gets only the records under its own attribute name. Names outside the list
      // stay in the table, where the lookups by keyword still find them.
      const Status status = addAttributes(recordsNamed(added, families[i].attributeName),
                                          families[i].manager(*this).get(),
                                          families[i].attributeClass);
      // For example, if the link value family, at index 3, refuses its records, the families at 0
      // to 2 have already been given theirs and have to give them back.
      if (status == kNoErr) continue;
      // A family that cannot take its records undoes the whole addition: the families
      // before it (and it, for what it took) and the table.
      removeMachinePluginAttributeInfos(&added);
      // The caller gets the status of the family that refused, not the result of the undoing.
      return status;
    }
    if (addedAttributeInfos) *addedAttributeInfos = std::move(added);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::addMachinePluginAttributes");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginType::removeMachinePluginAttributeInfos(
    const AttributeTable* addedAttributeInfos) {
  try {
    // No table means nothing to take out, which is a success.
    if (!addedAttributeInfos) return kNoErr;
    for (const AddedLineFamily& family : addedLineFamilies()) {
      // Walks the full list, whether or not a family has records in this table, so the undoing of
      // a partial addition can use the same path as an ordinary removal.
      const auto manager = family.manager(*this);
      // A family without a manager took nothing in the addition, so there is nothing to give back.
      if (!manager) continue;
      if (Status status =
              manager->removeAttributes(recordsNamed(*addedAttributeInfos, family.attributeName));
          status != kNoErr) {
        return status;
      }
    }
    if (mMachinePluginAttrFileP) {
      // The table goes last, after every manager in the list has been asked to give up the
      // records. They are matched as objects, so equal records that came from the file itself
      // stay.
      return mMachinePluginAttrFileP->removeAttributeInfos(*addedAttributeInfos);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginType::removeMachinePluginAttributeInfos");
    return kParamErr;
  }
}
