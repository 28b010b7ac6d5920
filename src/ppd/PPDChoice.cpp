/*
 * Wraps one choice record of a PPD and hands out its name, display text and code as strings, each
 * worked out at the first request and then kept. The mark is different: it is read and written
 * through the record's pointer at each call. Record and file object are held as plain pointers, so
 * both must outlive the choice.
 */
#include "ppd/PPDChoice.h"

#include "os/Trace.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDRecords.h"
#include "ppd/PPDText.h"

std::shared_ptr<CQOLYPTPPDChoice> CQOLYPTPPDChoice::create(const PPDChoiceRecord* record,
                                                           CQOLYPTPPDFileType* ppdFileType) {
  try {
    auto choice = std::make_shared<CQOLYPTPPDChoice>(ConstructionKey{});
    if (choice->initializeClass() != kNoErr) return nullptr;
    // Set after initializeClass, which puts both pointers back to null.
    choice->mPPDChoiceTypeP = record;
    choice->mPPDFileTypeP = ppdFileType;
    return choice;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDChoice::create");
    return nullptr;
  }
}

std::vector<std::shared_ptr<CQOLYPTPPDChoice>> CQOLYPTPPDChoice::createAll(
    const std::vector<PPDChoiceRecord>& records, CQOLYPTPPDFileType* ppdFileType) {
  std::vector<std::shared_ptr<CQOLYPTPPDChoice>> choices;
  if (records.empty()) return choices;
  // Plain new is used because the default constructor is private and std::make_shared could not
  // reach it. Each pointer handed out shares ownership of the whole block, so one remaining choice
  // keeps all of them allocated.
  const std::shared_ptr<CQOLYPTPPDChoice[]> block(new CQOLYPTPPDChoice[records.size()]);
  choices.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    CQOLYPTPPDChoice& choice = block[i];
    // Points into the caller's vector, which must not regrow or go away while the choices are in
    // use.
    choice.mPPDChoiceTypeP = &records[i];
    choice.mPPDFileTypeP = ppdFileType;
    choices.emplace_back(block, &choice);
  }
  return choices;
}

Status CQOLYPTPPDChoice::initializeClass() {
  mPPDChoiceTypeP = nullptr;
  mChoiceP.reset();
  mHumanReadableTextP.reset();
  mCodeP.reset();
  mPPDFileTypeP = nullptr;
  return kNoErr;
}

std::string CQOLYPTPPDChoice::choice() {
  if (!mChoiceP) mChoiceP = mPPDChoiceTypeP ? mPPDChoiceTypeP->choice : std::string();
  return *mChoiceP;
}

// A translation found replaces the kept text; without one the kept text stays as it is and the
// answer is still kNoErr.
Status CQOLYPTPPDChoice::updateHumanReadableText() {
  try {
    if (!mPPDFileTypeP || !mPPDFileTypeP->language()) return kNoErr;
    auto optionKeyword = keyword();
    if (!optionKeyword) return kNoErr;
    // A translation line "<language>.<option keyword> <choice>/<text>".
    std::shared_ptr<CQOLYPTPPDAttribute> translation;
    // For language "fr", option PageSize and choice A4 this looks up keyword "fr.PageSize" with
    // "A4".
    if (mPPDFileTypeP->attributeForKeyword(*mPPDFileTypeP->language() + "." + *optionKeyword,
                                           choice(), &translation) == kNoErr)
      mHumanReadableTextP = translation->humanReadableText().value_or(std::string());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDChoice::updateHumanReadableText");
    return kParamErr;
  }
}

std::string CQOLYPTPPDChoice::humanReadableText() {
  if (!mHumanReadableTextP) {
    // The status is not needed: after a failure the text is still unset, and the record's own text
    // is used.
    updateHumanReadableText();
    if (!mHumanReadableTextP)
      mHumanReadableTextP = mPPDChoiceTypeP ? mPPDChoiceTypeP->text : std::string();
  }
  return *mHumanReadableTextP;
}

std::string CQOLYPTPPDChoice::code() {
  if (!mCodeP) {
    const PPDChoiceRecord* record = mPPDChoiceTypeP;
    mCodeP = record && record->code
                 ? ppdTextToUTF8(record->code, record->languageEncoding ? *record->languageEncoding
                                                                        : std::string())
                 : std::string();
  }
  return *mCodeP;
}

std::optional<std::string> CQOLYPTPPDChoice::keyword() const {
  if (!mPPDChoiceTypeP) return std::nullopt;
  // A record without an option keyword gives an empty string, which differs from none for a
  // missing record.
  return mPPDChoiceTypeP->optionKeyword ? *mPPDChoiceTypeP->optionKeyword : std::string();
}

bool CQOLYPTPPDChoice::isMarked() const {
  return mPPDChoiceTypeP && mPPDChoiceTypeP->marked && *mPPDChoiceTypeP->marked != 0;
}

// Changes this choice's mark alone and leaves its siblings' marks to the caller. Without a record
// or a mark pointer nothing happens.
void CQOLYPTPPDChoice::setIsMarked(bool marked) {
  if (mPPDChoiceTypeP && mPPDChoiceTypeP->marked) *mPPDChoiceTypeP->marked = marked ? 1 : 0;
}
