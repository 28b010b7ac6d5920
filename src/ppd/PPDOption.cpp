/*
 * Wraps one option record of a PPD and answers for its keyword, default, title and choices. The
 * choices are kept twice, as a list in PPD order and as a map by name, and code that changes one
 * has to change the other. Keyword, default and title are copied from the record on first request
 * and then held, and the last two can be replaced by an update method. Order and choice count are
 * read from the record each time.
 */
#include "ppd/PPDOption.h"

#include <algorithm>

#include "os/Trace.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDRecords.h"

// The record is set between the two set-up steps, because initializeClass clears it and
// setupPPDChoices reads the choices from it. A null record is accepted and gives an option with an
// empty keyword and no choices.
std::shared_ptr<CQOLYPTPPDOption> CQOLYPTPPDOption::create(const PPDOptionRecord* record,
                                                           CQOLYPTPPDFileType* ppdFileType) {
  try {
    auto option = std::make_shared<CQOLYPTPPDOption>(ConstructionKey{});
    if (option->initializeClass() != kNoErr) return nullptr;
    option->mPPDOptionTypeP = record;
    if (option->setupPPDChoices(ppdFileType) != kNoErr) return nullptr;
    return option;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::create");
    return nullptr;
  }
}

Status CQOLYPTPPDOption::initializeClass() {
  mPPDOptionTypeP = nullptr;
  mPPDChoicesP.clear();
  mPPDChoiceInfoP.clear();
  mKeywordP.reset();
  mDefaultChoiceP.reset();
  mHumanReadableTitleP.reset();
  mPPDFileTypeP = nullptr;
  return kNoErr;
}

// Both containers are filled as locals and moved in at the end, so an exception on the way leaves
// the earlier choices in place.
Status CQOLYPTPPDOption::setupPPDChoices(CQOLYPTPPDFileType* ppdFileType) {
  try {
    Choices choices;
    if (mPPDOptionTypeP)
      choices = CQOLYPTPPDChoice::createAll(mPPDOptionTypeP->choices, ppdFileType);
    std::unordered_map<std::string, std::shared_ptr<CQOLYPTPPDChoice>> names;
    names.reserve(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
      // Choice i is paired with record i, so createAll has to keep the records' order and count.
      // When two records share a name, both stay in the list but the name finds the later one.
      names.insert_or_assign(mPPDOptionTypeP->choices[i].choice, choices[i]);
    }
    mPPDChoicesP = std::move(choices);
    mPPDChoiceInfoP = std::move(names);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::setupPPDChoices");
    return kParamErr;
  }
}

std::string CQOLYPTPPDOption::keyword() {
  if (!mKeywordP) mKeywordP = mPPDOptionTypeP ? mPPDOptionTypeP->keyword : std::string();
  return *mKeywordP;
}

std::optional<std::string> CQOLYPTPPDOption::defaultChoice() {
  if (!mDefaultChoiceP && mPPDOptionTypeP) mDefaultChoiceP = mPPDOptionTypeP->defaultChoice;
  return mDefaultChoiceP;
}

Status CQOLYPTPPDOption::updateDefaultChoice(const std::optional<std::string>& choice) {
  try {
    mDefaultChoiceP = choice;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::updateDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTPPDOption::updateHumanReadableText() {
  try {
    if (!mPPDFileTypeP || !mPPDFileTypeP->language()) return kNoErr;
    // A translation line "<language>.Translation <option keyword>/<text>".
    std::shared_ptr<CQOLYPTPPDAttribute> translation;
    // For language "German" and keyword "Duplex" this looks up "German.Translation" with "Duplex".
    // A match that gives no text sets an empty title, while no match leaves the held title
    // untouched.
    if (mPPDFileTypeP->attributeForKeyword(*mPPDFileTypeP->language() + ".Translation", keyword(),
                                           &translation) == kNoErr)
      mHumanReadableTitleP = translation->humanReadableText().value_or(std::string());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::updateHumanReadableText");
    return kParamErr;
  }
}

std::string CQOLYPTPPDOption::humanReadableTitle() {
  if (!mHumanReadableTitleP) {
    // The result is not checked: if no translation was found or the lookup failed, the title is
    // still unset and the record's text is taken and held instead.
    updateHumanReadableText();
    if (!mHumanReadableTitleP)
      mHumanReadableTitleP = mPPDOptionTypeP ? mPPDOptionTypeP->text : std::string();
  }
  return *mHumanReadableTitleP;
}

double CQOLYPTPPDOption::order() const {
  return mPPDOptionTypeP ? static_cast<double>(mPPDOptionTypeP->order) : 0.0;
}

std::size_t CQOLYPTPPDOption::choicesCount() const {
  return mPPDOptionTypeP ? mPPDOptionTypeP->choices.size() : 0;
}

std::shared_ptr<CQOLYPTPPDChoice> CQOLYPTPPDOption::ppdChoiceForChoice(
    const std::string& choice) const {
  auto found = mPPDChoiceInfoP.find(choice);
  return found == mPPDChoiceInfoP.end() ? nullptr : found->second;
}

std::optional<std::string> CQOLYPTPPDOption::markedChoice() const {
  for (const auto& choice : mPPDChoicesP) {
    if (choice->isMarked()) return choice->choice();
  }
  return std::nullopt;
}

Status CQOLYPTPPDOption::setMarkedChoice(const CQOLYPTPPDOption* other) {
  try {
    for (const auto& choice : mPPDChoicesP) {
      // Without another option `same` is null for each choice, so every mark is cleared.
      auto same = other ? other->ppdChoiceForChoice(choice->choice()) : nullptr;
      choice->setIsMarked(same && same->isMarked());
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::setMarkedChoice");
    return kParamErr;
  }
}

Status CQOLYPTPPDOption::addPPDChoice(const std::shared_ptr<CQOLYPTPPDChoice>& choice) {
  try {
    if (!choice) return YULD_REFUSE("refused: no choice to add to %s", keyword().c_str());
    // List and map are tested apart, and by object rather than by name. A second choice named "A4"
    // joins the list and takes over the name in the map, while the first stays in the list only.
    if (std::find(mPPDChoicesP.begin(), mPPDChoicesP.end(), choice) == mPPDChoicesP.end())
      mPPDChoicesP.push_back(choice);
    bool entered = std::any_of(mPPDChoiceInfoP.begin(), mPPDChoiceInfoP.end(),
                               [&](const auto& entry) { return entry.second == choice; });
    if (!entered) mPPDChoiceInfoP[choice->choice()] = choice;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::addPPDChoice");
    return kParamErr;
  }
}

// Goes by object identity, so another choice of the same name stays. Removing a choice that is not
// held succeeds.
Status CQOLYPTPPDOption::removePPDChoice(const std::shared_ptr<CQOLYPTPPDChoice>& choice) {
  try {
    std::erase(mPPDChoicesP, choice);
    std::erase_if(mPPDChoiceInfoP, [&](const auto& entry) { return entry.second == choice; });
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOption::removePPDChoice");
    return kParamErr;
  }
}
