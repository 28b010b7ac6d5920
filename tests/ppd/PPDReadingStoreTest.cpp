// libcups's readings kept by the process: lent for the very same bytes and language only, one
// reader at a time, with the marks a reader left put back.
#include "ppd/PPDReadingStore.h"

#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "os/File.h"
#include "ppd/PPDLanguageEnvironment.h"

namespace {

using yuld::PPDReading;
using yuld::PPDReadingStore;

// Binary mode keeps the line ends as they are on disk, since readings are matched by their exact
// bytes.
std::string fixtureText() {
  std::ifstream in(std::string(YULD_FIXTURES_DIR) + "/ppd/source.ppd", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The status starts as an error, so a take that succeeds without setting it fails the check. The
// result may still be null, which callers assert for themselves.
std::unique_ptr<PPDReading> taken(PPDReadingStore& store, const std::string& text) {
  Status status = kParamErr;
  std::unique_ptr<PPDReading> reading = store.take(text, status);
  EXPECT_EQ(status, kNoErr);
  return reading;
}

// Searches the options directly in each group, not those in subgroups. The pointer returned leads
// into the record itself, so it is valid only as long as the reading that owns the record.
ppd_choice_t* choiceOf(ppd_file_t* ppd, const char* keyword, const char* choice) {
  for (int g = 0; g < ppd->num_groups; ++g) {
    for (int o = 0; o < ppd->groups[g].num_options; ++o) {
      ppd_option_t& option = ppd->groups[g].options[o];
      if (std::string_view(option.keyword) != keyword) continue;
      for (int c = 0; c < option.num_choices; ++c) {
        if (std::string_view(option.choices[c].choice) == choice) return &option.choices[c];
      }
    }
  }
  return nullptr;
}

TEST(PPDReadingStoreTest, LendsAKeptReadingForTheSameBytesOnlyWithItsMarksPutBack) {
  PPDReadingStore store(4);
  const std::string text = fixtureText();
  std::unique_ptr<PPDReading> first = taken(store, text);
  ASSERT_NE(first, nullptr);
  ppd_file_t* const ppd = first->ppd();
  ppd_choice_t* letter = choiceOf(ppd, "PageSize", "Letter");
  ASSERT_NE(letter, nullptr);
  const char letterAsRead = letter->marked;
  const int sizeAsRead = ppd->sizes[0].marked;
  // libcups holds the mark of a PageSize choice and the mark of the page size separately, so both
  // are flipped to see that both are restored. Negation gives a different value whatever the
  // parser left there.
  letter->marked = !letterAsRead;
  ppd->sizes[0].marked = !sizeAsRead;
  store.giveBack(std::move(first));
  EXPECT_EQ(store.idleCount(), 1u);

  // The same bytes: the kept reading, as parsing left it.
  std::unique_ptr<PPDReading> again = taken(store, text);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ppd(), ppd);
  // The pointer from the first loan can still be used because the store kept the same record and
  // did not parse a new one.
  EXPECT_EQ(letter->marked, letterAsRead);
  EXPECT_EQ(ppd->sizes[0].marked, sizeAsRead);
  EXPECT_EQ(store.idleCount(), 0u);

  // While it is lent, a second reader of the same bytes gets a reading of its own.
  std::unique_ptr<PPDReading> other = taken(store, text);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->ppd(), ppd);
  // Both readings of the same text go back, and the store keeps the two side by side. They are the
  // two still idle at the end of the test.
  store.giveBack(std::move(other));
  store.giveBack(std::move(again));

  // Bytes of the same length that differ in one place are parsed afresh.
  std::string changed = text;
  const std::size_t at = changed.find("Model 100");
  ASSERT_NE(at, std::string::npos);
  // Turns "Model 100" into "Nodel 100": the length stays equal and the text still parses, so only
  // a comparison of the contents can tell the two apart.
  changed[at] = 'N';
  std::unique_ptr<PPDReading> ofChanged = taken(store, changed);
  ASSERT_NE(ofChanged, nullptr);
  EXPECT_NE(ofChanged->ppd(), ppd);
  EXPECT_EQ(ofChanged->text(), changed);
  EXPECT_EQ(store.idleCount(), 2u);
}

TEST(PPDReadingStoreTest, AReadingInAnotherLanguageIsNotLent) {
  PPDReadingStore store(4);
  const std::string text = fixtureText();
  {
    // The environment lives in this block only, so the German reading is made and given back
    // inside it and the second take happens after it has ended.
    yuld::PPDLanguageEnvironment environment;
    ASSERT_EQ(environment.apply("de"), kNoErr);
    std::unique_ptr<PPDReading> german = taken(store, text);
    ASSERT_NE(german, nullptr);
    // Only the first two characters are compared, so a longer language name that begins with de
    // passes too.
    EXPECT_EQ(german->language().substr(0, 2), "de");
    store.giveBack(std::move(german));
  }
  std::unique_ptr<PPDReading> reading = taken(store, text);
  ASSERT_NE(reading, nullptr);
  EXPECT_NE(reading->language(), std::string("de"));
  EXPECT_EQ(store.idleCount(), 1u);  // the German reading stays idle
}

TEST(PPDReadingStoreTest, KeepsTheMostRecentReadingsUpToItsCapacity) {
  PPDReadingStore store(2);
  const std::string text = fixtureText();
  std::vector<std::string> texts;
  std::vector<ppd_file_t*> readings;
  for (int i = 0; i < 3; ++i) {
    // A trailing PPD comment line makes each text distinct without changing what libcups reads
    // from it.
    texts.push_back(text + "*% reading " + std::to_string(i) + "\n");
    std::unique_ptr<PPDReading> reading = taken(store, texts.back());
    ASSERT_NE(reading, nullptr);
    readings.push_back(reading->ppd());
    store.giveBack(std::move(reading));
  }
  // Three readings were given back to a store of two, so the one for the first text has been
  // dropped.
  EXPECT_EQ(store.idleCount(), 2u);
  // Asks for the two kept texts, newest first. These readings are destroyed at the end of each
  // pass and not given back, so the idle count falls from 2 to 0.
  for (int i = 2; i >= 1; --i) {
    std::unique_ptr<PPDReading> reading = taken(store, texts[i]);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->ppd(), readings[i]) << i;
  }
  EXPECT_EQ(store.idleCount(), 0u);
  store.clear();
}

// A reading keeps the data value its text views rather than a copy; any other text is copied.
TEST(PPDReadingStoreTest, KeepsTheHolderOfTheBytesItViews) {
  const std::string text = fixtureText();
  const yuld::Value holder = yuld::Value::data(yuld::Bytes(text.begin(), text.end()));
  const yuld::Bytes& bytes = *holder.asData();
  // The view points into the holder's own buffer, while text above has equal bytes at another
  // address.
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  struct Case {
    const char* name;
    std::string_view text;
    const yuld::Value* holder;
    bool shared;
  };
  // Sharing needs the very range the holder owns, by address and length. Equal bytes elsewhere are
  // copied, and so is a piece that starts at the same address but ends one byte early.
  for (const Case& c : {Case{"the holder's bytes", view, &holder, true},
                        Case{"other bytes", text, &holder, false},
                        Case{"part of the holder's bytes", view.substr(0, view.size() - 1),
                             &holder, false},
                        Case{"no holder", view, nullptr, false}}) {
    Status status = kParamErr;
    std::unique_ptr<PPDReading> reading = PPDReading::parse(c.text, status, c.holder);
    ASSERT_NE(reading, nullptr) << c.name;
    EXPECT_EQ(reading->text(), c.text) << c.name;
    // Comparing addresses shows whether the bytes were shared; equal contents would not.
    EXPECT_EQ(reading->text().data() == view.data(), c.shared) << c.name;
  }
}

TEST(PPDReadingStoreTest, TextsLibcupsCannotReadAreRefusedAndNothingIsKept) {
  PPDReadingStore store(4);
  struct Case {
    const char* name;
    std::string text;
    Status status;
  };
  for (const Case& c : {Case{"empty", "", yuld::kIOErr}, Case{"no PPD", "not a PPD\n", kParamErr}}) {
    // Starts as success, so the refusal has to set the error. An empty text and a text that is no
    // PPD are told apart by their status.
    Status status = kNoErr;
    EXPECT_EQ(store.take(c.text, status), nullptr) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
  }
  // Giving back null is ignored, so the result of a failed take can be returned without a check.
  store.giveBack(nullptr);
  EXPECT_EQ(store.idleCount(), 0u);
}

}  // namespace
