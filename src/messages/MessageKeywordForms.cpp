/*
 * Converts option keywords between the client's spelling and the engine's, as directed by the form
 * that a handler looks up with keywordFormOf. Keywords coming in pass through keywordFromClient
 * and lists going out through keywordsForClient. Only the Exported form changes the text.
 */
#include "messages/MessageKeywordForms.h"

#include "engine/DataManagerKeywordConverter.h"

namespace {

// The handler base derives from the converter; here its operations are used alone.
struct KeywordConverter : CQOLYPTDataManagerKeywordConverter {};

}  // namespace

std::string keywordFromClient(CQOLYPTKeywordForm form, const std::string& keyword) {
  if (form != CQOLYPTKeywordForm::Exported) return keyword;
  return KeywordConverter::dataManagerKeyword(keyword);
}

std::optional<std::string> keywordFromClient(CQOLYPTKeywordForm form,
                                             const std::optional<std::string>& keyword) {
  // An absent keyword stays absent and does not become an empty string, so the caller can still
  // tell a NULL field from an empty one.
  if (!keyword) return std::nullopt;
  return keywordFromClient(form, *keyword);
}

yuld::Value keywordsForClient(CQOLYPTKeywordForm form, const std::vector<std::string>& keywords) {
  const std::vector<std::string> converted = form == CQOLYPTKeywordForm::Exported
                                                 ? KeywordConverter::exportDataKeywrods(keywords)
                                                 : keywords;
  yuld::Array items;
  items.reserve(converted.size());
  for (const std::string& keyword : converted) items.push_back(yuld::Value::string(keyword));
  return yuld::Value::array(std::move(items));
}
