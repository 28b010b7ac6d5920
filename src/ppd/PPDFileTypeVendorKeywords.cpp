// The vendor keywords of a PPD source: the record's own product and manufacturer strings,
// and the values of the vendor attributes.
#include <cups/ppd.h>

#include <algorithm>
#include <cctype>

#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDText.h"

// A missing *Product is an error, not an empty name. The output is assigned last, after the
// conversion and trimming, so a failure on the way leaves the caller's string as it was.
Status CQOLYPTPPDFileType::modelName(std::string* name) const {
  try {
    if (!name || !mPPDFileTypeP) {
      YULD_TRACE_NOTE("no PPD is open to read *Product of");
      return kParamErr;
    }
    if (!mPPDFileTypeP->product) {
      YULD_TRACE_NOTE("the PPD has no *Product");
      return kParamErr;
    }
    std::string product = ppdTextToUTF8(mPPDFileTypeP->product, mLanguageEncoding);
    // A PPD writes the product in parentheses inside its quotes, so "(Acme Jet 5)" becomes "Acme
    // Jet 5". One character at most goes from each end, which keeps inner pairs: "(Jet (EU))"
    // gives "Jet (EU)".
    if (product.starts_with('(')) product.erase(0, 1);
    if (product.ends_with(')')) product.pop_back();
    *name = std::move(product);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::modelName");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::manufacturer(std::string* name) const {
  try {
    if (!name || !mPPDFileTypeP) {
      YULD_TRACE_NOTE("no PPD is open to read *Manufacturer of");
      return kParamErr;
    }
    if (!mPPDFileTypeP->manufacturer) {
      YULD_TRACE_NOTE("the PPD has no *Manufacturer");
      return kParamErr;
    }
    *name = ppdTextToUTF8(mPPDFileTypeP->manufacturer, mLanguageEncoding);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::manufacturer");
    return kParamErr;
  }
}

// The model name with a leading manufacturer name cut off. It needs both *Product and
// *Manufacturer: if either cannot be read, that status is returned and the output stays untouched.
Status CQOLYPTPPDFileType::deviceID(std::string* deviceID) const {
  try {
    if (!deviceID) return kParamErr;
    std::string model, maker;
    if (Status status = modelName(&model); status != kNoErr) return status;
    if (Status status = manufacturer(&maker); status != kNoErr) return status;
    std::string capitals = maker;
    // The bytes are raised one by one, so the capitals are exactly as long as the maker's name and
    // one erase length fits both spellings below. The unsigned char parameter matters, since
    // toupper is undefined for negative values.
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // With maker "Acme", both "Acme Jet 5" and "ACME Jet 5" give "Jet 5", while "acme Jet 5" stays
    // whole. No word boundary is asked for, so "AcmeJet 5" also becomes "Jet 5".
    if (model.starts_with(maker) || model.starts_with(capitals)) {
      model.erase(0, maker.size());
      // Drops the blanks between maker and model. If nothing but blanks is left, the result is an
      // empty string, still with kNoErr.
      model.erase(0, model.find_first_not_of(' ') == std::string::npos
                         ? model.size()
                         : model.find_first_not_of(' '));
    }
    *deviceID = std::move(model);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::deviceID");
    return kParamErr;
  }
}

// The common path of the vendor getters: an absent keyword is kParamErr and leaves the output
// alone, so callers can keep a default of their own.
Status CQOLYPTPPDFileType::vendorValue(const char* keyword, std::string* value) const {
  if (!value) return kParamErr;
  auto found = valueStringForKeyword(keyword);
  if (!found) return kParamErr;
  *value = std::move(*found);
  return kNoErr;
}

Status CQOLYPTPPDFileType::printerPrefID(std::string* printerPrefID) const {
  return vendorValue(kPrinterPrefIDKeyword, printerPrefID);
}

// An absent keyword and the value "0" both read as ink set "1"; another value, such as "2", passes
// through unchanged. Only a null output is an error.
Status CQOLYPTPPDFileType::defaultInkSet(std::string* inkSet) const {
  if (!inkSet) return kParamErr;
  std::string value;
  *inkSet = vendorValue(kDefaultInkSetKeyword, &value) == kNoErr && value != "0" ? value : "1";
  return kNoErr;
}

Status CQOLYPTPPDFileType::addressType(std::string* addressType) const {
  return vendorValue(kAddressTypeKeyword, addressType);
}

Status CQOLYPTPPDFileType::driverBasePath(std::string* path) const {
  // Every driver data folder lies under it: without it no set-up step finds its file.
  const Status status = vendorValue(kDriverBasePathKeyword, path);
  // A null path also fails in vendorValue, but that is the caller's error and says nothing about
  // the PPD, so it gets no note.
  if (status != kNoErr && path != nullptr) {
    YULD_TRACE_NOTE("the PPD has no *%s", kDriverBasePathKeyword);
  }
  return status;
}

// The last path component without its extension: "/Tools/Ink.v2.app/" loses the final slash, then
// the folders, then ".app", and gives "Ink.v2". The trailing slashes must go first, or the last
// component would be empty.
Status CQOLYPTPPDFileType::utilityName(std::string* name) const {
  try {
    std::string path;
    if (Status status = vendorValue("APPrinterUtilityPath", &path); status != kNoErr) {
      return status;
    }
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    std::string last =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // A dot in first place is part of the name, so ".tool" stays whole; only the part from the
    // last dot on is cut.
    if (const std::size_t dot = last.find_last_of('.'); dot != std::string::npos && dot > 0) {
      last.erase(dot);
    }
    *name = std::move(last);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::utilityName");
    return kParamErr;
  }
}

namespace {

// The integer at the start of the text, as the platform reads one: blanks skipped, a sign,
// digits up to the first other character; 0 without digits.
long long leadingInteger(std::string_view text) {
  std::size_t position = text.find_first_not_of(" \t\n");
  if (position == std::string_view::npos) return 0;
  bool negative = false;
  if (text[position] == '-' || text[position] == '+') negative = text[position++] == '-';
  long long number = 0;
  for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
    // The cap keeps a long run of digits from overflowing: 2^40 times 10 plus 9 still fits in a
    // long long. Capped numbers stay far above 63, so driverSystemBitData still sees them as out
    // of range.
    number = std::min<long long>(number * 10 + (text[position] - '0'), 1LL << 40);
  }
  return negative ? -number : number;
}

}  // namespace

Status CQOLYPTPPDFileType::driverSystemBitData(std::uint64_t* bits) const {
  if (!bits) return kParamErr;
  std::string value;
  long long bit = 0;
  // The value is a bit position, not a mask: "5" gives 1 << 5 = 32. An absent keyword, text
  // without digits, and positions outside 0 to 63, such as "-1" or "64", all end as bit 0, the
  // mask 1. The range check also keeps the shift defined.
  if (vendorValue(kDriverSystemKeyword, &value) == kNoErr) bit = leadingInteger(value);
  *bits = bit >= 0 && bit <= 63 ? std::uint64_t{1} << bit : std::uint64_t{1};
  return kNoErr;
}

Status CQOLYPTPPDFileType::installableOptions(
    std::optional<std::vector<std::string>>* options) const {
  if (options) options->reset();
  return kNoErr;
}
