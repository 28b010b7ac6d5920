/*
 * Reads a printer queue's vendor settings through a private copy of its job template.
 * createPMTemplateWithPrinterID() has to succeed first: it asks the print manager for the queue's
 * template, built from the option table and, on request, the PPD, and puts it into the template
 * the base class holds. The getters then look up single keys in that template, mostly through
 * decimalValue() for integers handed out as text and objectValue() for values whose type must
 * match. They write their result only on success, so a caller's variable keeps its old content
 * after a failure.
 */
#include "platform/JobTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/JobTemplateKeys.h"
#include "platform/NSString.h"

namespace {

// Indexed by utility type minus 1, so the order matters, and the range check in
// printerUtilityPath() has to match the number of entries.
constexpr std::string_view kUtilityPaths[] = {
    "/Library/Printers/TALVO/Dravenline2/Utility/UT3/Talvo Device Monitor 3.app",
    "/Library/Printers/TALVO/Dravenline2/Utility/UT4/Talvo Device Monitor 4.app",
};

// The vendor keys of the queue's job template, each from its default option.
const std::vector<yuld::pm::QueueTemplateEntry>& queueTemplateEntries() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The first option becomes the vendor prefix plus ".YULD_PrefIndex", read from
  // "yuld-pref-index" as a kSInt32. The PPD is not in this list because its key is passed
  // separately.
  static const std::vector<yuld::pm::QueueTemplateEntry> entries = [] {
    std::vector<yuld::pm::QueueTemplateEntry> made;
    for (const yuld::pm::JobTemplateOption& option : yuld::pm::kJobTemplateOptions) {
      made.push_back(
          {yuld::pm::vendorKey(option.suffix), std::string(option.cupsOption), option.type});
    }
    return made;
  }();
  return entries;
}

// Lets a unique_ptr own a queue template. templateDelete() takes the address of a pointer, so it
// gets that of the parameter, a local copy.
struct QueueTemplateDelete {
  void operator()(yuld::pm::Template* jobTemplate) const { yuld::pm::templateDelete(&jobTemplate); }
};

}  // namespace

std::unique_ptr<CQOLYPTJobTemplate> CQOLYPTJobTemplate::create() {
  return createWrapper<CQOLYPTJobTemplate>();
}

Status CQOLYPTJobTemplate::initializeClass() { return CQOLYPTPMTemplate::initializeClass(); }

Status CQOLYPTJobTemplate::cleanUpClass() { return CQOLYPTPMTemplate::cleanUpClass(); }

Status CQOLYPTJobTemplate::createPMTemplateWithPrinterID(std::string_view printerID,
                                                         RegisteredPPD ppd) {
  return yuld::guardStatus([&] {
    yuld::pm::Template* queueTemplate = nullptr;
    // The PPD's key is built for kWith only, and it is the same key registerdPPD() looks up later.
    const std::string ppdKey =
        ppd == RegisteredPPD::kWith ? yuld::pm::vendorKey(yuld::pm::kPPDDataSuffix) : "";
    Status status = yuld::pm::templateCreateFromQueue(printerID, queueTemplateEntries(), ppdKey,
                                                      &queueTemplate);
    if (status != kNoErr) return status;
    // Ours until it is merged; deleted on every way out.
    std::unique_ptr<yuld::pm::Template, QueueTemplateDelete> owned(queueTemplate);
    // Comes after the queue has been read, so that an unknown queue or a failed read returns
    // before the template held so far is touched.
    status = createPMTemplate();
    if (status != kNoErr) return status;
    // owned still deletes the queue template when the lambda ends, so this call must not be
    // treated as passing on ownership of the pointer.
    return setPMTemplate(queueTemplate);
  });
}

// Reads the integer under the vendor key and returns its digits, so a queue option
// yuld-pref-index-default=3 comes back as "3". A failed lookup leaves text as it was.
Status CQOLYPTJobTemplate::decimalValue(std::string_view suffix, std::string& text) const {
  return yuld::guardStatus([&] {
    std::int32_t value = 0;
    Status status = defaultSInt32ValueForKey(yuld::pm::vendorKey(suffix), value);
    if (status != kNoErr) return status;
    text = UNSString::stringWithSInt32(value);
    return kNoErr;
  });
}

// Reads into a local first and moves it out only when the type fits, so value is untouched by a
// missing key or a type mismatch.
Status CQOLYPTJobTemplate::objectValue(std::string_view suffix, yuld::ValueType type,
                                       yuld::Value& value) const {
  return yuld::guardStatus([&] {
    yuld::Value read;
    Status status = defaultCFValueForKey(yuld::pm::vendorKey(suffix), read);
    if (status != kNoErr) return status;
    if (read.type() != type) {
      return YULD_REFUSE("job template value %.*s has another type than asked",
                         static_cast<int>(suffix.size()), suffix.data());
    }
    value = std::move(read);
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::printerPrefID(std::string& prefID) const {
  return decimalValue(yuld::pm::kPrefIndexSuffix, prefID);
}

Status CQOLYPTJobTemplate::defaultInkSet(std::string& inkSet) const {
  return yuld::guardStatus([&] {
    std::int32_t value = 0;
    Status status =
        defaultSInt32ValueForKey(yuld::pm::vendorKey(yuld::pm::kInkSetNumDefSuffix), value);
    if (status != kNoErr) return status;
    // An unset-like 0 becomes ink set "1", while other numbers pass unchanged, for example 2 as
    // "2". This mapping is why the method does not use decimalValue().
    inkSet = UNSString::stringWithSInt32(value == 0 ? 1 : value);
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::supportPPDPath(std::string& path) const {
  return yuld::guardStatus([&] {
    yuld::Value value;
    Status status = objectValue(yuld::pm::kSupportPPDPathSuffix, yuld::ValueType::String, value);
    if (status != kNoErr) return status;
    // objectValue() has already refused anything but a string, which is what allows the
    // dereference without a null test.
    path = *value.asString();
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::printerUtilityPath(std::string& path) const {
  return yuld::guardStatus([&] {
    std::int32_t type = 0;
    Status status =
        defaultSInt32ValueForKey(yuld::pm::vendorKey(yuld::pm::kUtilityTypeSuffix), type);
    if (status != kNoErr) return status;
    // Keeps the index below within the table: type 1 reads entry 0 and type 2 entry 1, while 0 or
    // 3 would read outside it.
    if (type != 1 && type != 2) {
      return YULD_REFUSE("job template utility type %d is not 1 or 2", type);
    }
    path = kUtilityPaths[type - 1];
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::zLKAddress(yuld::Value& address) const {
  return objectValue(yuld::pm::kPrinterAddressSuffix, yuld::ValueType::Data, address);
}

Status CQOLYPTJobTemplate::utilityName(std::string& name) const {
  return yuld::guardStatus([&] {
    std::string path;
    Status status = printerUtilityPath(path);
    if (status != kNoErr) return status;
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path would be
    // kept. For utility type 1 the component ends in "Monitor 3.app", and cutting at the last dot
    // leaves "Monitor 3" at the end.
    std::string component = path.substr(path.rfind('/') + 1);
    std::size_t dot = component.rfind('.');
    name = dot == std::string::npos ? component : component.substr(0, dot);
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::registerdPPD(yuld::Value& ppd) const {
  return yuld::guardStatus([&] {
    // A queue's PPD is large and read only: the bytes the print manager keeps are lent.
    yuld::Value read;
    // Uses the shared lookup instead of objectValue(), so the data check has to be made here. The
    // result depends on the template's bytes and must not be modified.
    Status status = sharedDefaultValueForKey(yuld::pm::vendorKey(yuld::pm::kPPDDataSuffix), read);
    if (status != kNoErr) return status;
    if (!read.isData()) return YULD_REFUSE("the job template's PPD is no data");
    ppd = std::move(read);
    return kNoErr;
  });
}

Status CQOLYPTJobTemplate::addressType(std::string& type) const {
  return decimalValue(yuld::pm::kAddressTypeSuffix, type);
}
