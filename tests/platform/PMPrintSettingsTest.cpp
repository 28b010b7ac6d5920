/*
 * Checks CQOLYPTPMPrintSettings from attaching or creating the settings to reading typed values
 * and flattening them. Values are put in through the print manager's functions and read back
 * through the wrapper, so both sides must agree on their meaning. The flattened handle is turned
 * into a ticket, whose entries are compared with what was set. The last tests concern the escape
 * that carries strings XML cannot hold, including strings that are damaged and have to be refused.
 */
#include <gtest/gtest.h>

#include "os/PrintManager.h"
#include "platform/HandleAllocate.h"
#include "platform/JobTemplateKeys.h"
#include "platform/PMPrintSession.h"
#include "platform/PMPrintSettings.h"
#include "platform/PMTicket.h"

namespace pm = yuld::pm;

namespace {

std::unique_ptr<CQOLYPTPMPrintSettings> newPrintSettings() {
  auto settings = CQOLYPTPMPrintSettings::create();
  EXPECT_EQ(settings->createPMPrintSettings(), kNoErr);
  return settings;
}

}  // namespace

TEST(PMPrintSettings, AttachFromTheApplicationKeepsItsCount) {
  pm::PrintSettings* application = nullptr;
  ASSERT_EQ(pm::createPrintSettings(&application), kNoErr);
  pm::Object* object = pm::toObject(application);
  {
    auto settings = CQOLYPTPMPrintSettings::create();
    settings->attach(object, true);
    EXPECT_EQ(settings->pmPrintSettings(), application);
    EXPECT_EQ(pm::retainCount(object), 2);
    // Makes three counts: the application's, the wrapper's and this one. Creating new settings
    // must take away exactly one, and the remaining two show that it was not given back twice.
    pm::retain(object);
    ASSERT_EQ(settings->createPMPrintSettings(), kNoErr);  // gives its count back once
    EXPECT_EQ(pm::retainCount(object), 2);
    EXPECT_EQ(pm::retainCount(settings->pmObject()), 1);  // adopted, not retained
    pm::release(object);
  }
  EXPECT_EQ(pm::retainCount(object), 1);
  pm::release(object);
}

TEST(PMPrintSettings, InclusivePageRangeCountsEveryPage) {
  auto settings = newPrintSettings();
  // Both ends belong to the range, so its length is last - first + 1: pages 1 to 9999 give 9999,
  // and pages 3 to 3 give 1.
  ASSERT_EQ(pm::setPageRange(settings->pmPrintSettings(), 1, 9999), kNoErr);
  PMPageRange range;
  ASSERT_EQ(settings->pageRange(range), kNoErr);
  EXPECT_EQ(range.location, 1u);
  EXPECT_EQ(range.length, 9999u);
  ASSERT_EQ(pm::setPageRange(settings->pmPrintSettings(), 3, 3), kNoErr);
  ASSERT_EQ(settings->pageRange(range), kNoErr);
  EXPECT_EQ(range.location, 3u);
  EXPECT_EQ(range.length, 1u);
}

TEST(PMPrintSettings, TypedValues) {
  auto settings = newPrintSettings();
  pm::PrintSettings* held = settings->pmPrintSettings();
  ASSERT_EQ(pm::setCopies(held, 3), kNoErr);
  ASSERT_EQ(pm::setCollate(held, false), kNoErr);
  ASSERT_EQ(pm::setDuplex(held, 2), kNoErr);
  ASSERT_EQ(pm::setFirstPage(held, 2), kNoErr);
  ASSERT_EQ(pm::setLastPage(held, 7), kNoErr);
  std::uint32_t copies = 0, duplex = 0, first = 0, last = 0;
  // Starts as the opposite of the expected value, so that a read which wrote nothing would be
  // noticed.
  bool collate = true;
  EXPECT_EQ(settings->copies(copies), kNoErr);
  EXPECT_EQ(settings->collate(collate), kNoErr);
  EXPECT_EQ(settings->duplex(duplex), kNoErr);
  EXPECT_EQ(settings->firstPage(first), kNoErr);
  EXPECT_EQ(settings->lastPage(last), kNoErr);
  EXPECT_EQ(copies, 3u);
  EXPECT_FALSE(collate);
  EXPECT_EQ(duplex, 2u);
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(last, 7u);

  auto session = CQOLYPTPMPrintSession::create();
  ASSERT_EQ(session->createPMPrintSession(), kNoErr);
  // Fills the same settings object with the session's defaults, so the 3 copies set above return
  // to 1.
  ASSERT_EQ(settings->defaultPrintSettings(*session), kNoErr);
  EXPECT_EQ(settings->copies(copies), kNoErr);
  EXPECT_EQ(copies, 1u);
}

TEST(PMPrintSettings, FailingReadsLeaveTheResults) {
  auto empty = CQOLYPTPMPrintSettings::create();
  bool collate = false;
  PMPageRange range{5, 6};
  std::string choice = "kept";
  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  EXPECT_EQ(empty->collate(collate), pm::kStatusInvalidObject);
  EXPECT_EQ(empty->pageRange(range), pm::kStatusInvalidObject);
  EXPECT_EQ(empty->flattenPrintSettings(handle), pm::kStatusInvalidObject);
  EXPECT_FALSE(collate);
  EXPECT_EQ(range.location, 5u);
  EXPECT_FALSE(handle);

  auto settings = newPrintSettings();
  EXPECT_EQ(settings->choiceForKey("missing", choice), pm::kStatusKeyNotFound);
  ASSERT_EQ(pm::printSettingsSetValue(settings->pmPrintSettings(), "number", yuld::Value::int32(4)),
            kNoErr);
  // The key exists but holds a number. That is kParamErr, in contrast to the missing key above,
  // and the number is not turned into text.
  EXPECT_EQ(settings->choiceForKey("number", choice), kParamErr);
  EXPECT_EQ(choice, "kept");
}

TEST(PMPrintSettings, ValuesByKey) {
  auto settings = newPrintSettings();
  yuld::Value list = yuld::Value::array({yuld::Value::string("a")});
  ASSERT_EQ(pm::printSettingsSetValue(settings->pmPrintSettings(), "list", list), kNoErr);
  ASSERT_EQ(
      pm::printSettingsSetValue(settings->pmPrintSettings(), "text", yuld::Value::string("Fine")),
      kNoErr);
  yuld::Value value;
  ASSERT_EQ(settings->valueForKey("list", value), kNoErr);
  // The value comes back as the very object that was set, not as an equal copy.
  EXPECT_TRUE(value.isSameObject(list));
  std::string choice;
  ASSERT_EQ(settings->choiceForKey("text", choice), kNoErr);
  settings.reset();
  // The choice was read into the test's own string, so it outlasts the settings.
  EXPECT_EQ(choice, "Fine");
}

TEST(PMPrintSettings, FlattenedSettingsGiveTheirChoicesThroughATicket) {
  auto settings = newPrintSettings();
  std::string key = pm::vendorKey("YULD_Quality");
  ASSERT_EQ(
      pm::printSettingsSetValue(settings->pmPrintSettings(), key, yuld::Value::string("High")),
      kNoErr);
  ASSERT_EQ(pm::printSettingsSetValue(settings->pmPrintSettings(), "AP_ColorMatchingMode",
                                      yuld::Value::string("AP_VendorColorMatching")),
            kNoErr);
  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  ASSERT_EQ(settings->flattenPrintSettings(handle), kNoErr);
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->isLocked());
  settings.reset();  // the handle lives on its own

  ASSERT_EQ(handle->setIsLocked(true), kNoErr);
  auto ticket = CQOLYPTPMTicket::create();
  ASSERT_EQ(ticket->createTicketFromHandle(handle->handle()), kNoErr);
  yuld::Value quality, matching, missing = yuld::Value::string("kept");
  ASSERT_EQ(ticket->stringValueForKey(key, quality), kNoErr);
  ASSERT_EQ(ticket->stringValueForKey("AP_ColorMatchingMode", matching), kNoErr);
  EXPECT_EQ(quality.stringOr(), "High");
  EXPECT_EQ(matching.stringOr(), "AP_VendorColorMatching");
  EXPECT_EQ(ticket->stringValueForKey(pm::vendorKey("YULD_Other"), missing),
            pm::kStatusKeyNotFound);
  EXPECT_EQ(missing.stringOr(), "kept");
}

TEST(PMPrintSettings, FlattenedSettingsKeepEveryString) {
  using yuld::Value;
  // Besides ordinary text these hold what XML would lose or refuse: a return, which a parser turns
  // into a newline, control characters, a zero byte, U+FFFE and U+FFFF, and a byte that is not
  // UTF-8. One begins with U+FDD0, the mark that starts an escaped string, and must not be
  // mistaken for one. The length 10 keeps the text after the zero byte.
  const std::string texts[] = {"plain",
                               "",
                               " padded\ttab\nline\rreturn ",
                               "bell\x07",
                               std::string("nul\0inside", 10),
                               "\xEF\xBF\xBE and \xEF\xBF\xBF",
                               "\xFF is no UTF-8",
                               "\xEF\xB7\x90 begins like an escape",
                               "100% \xE6\x97\xA5\xE6\x9C\xAC\x1B"};
  auto settings = newPrintSettings();
  std::vector<std::pair<std::string, Value>> expected;
  for (const std::string& text : texts) {
    // Each text is also part of its key, so keys go through the same escaping as values.
    expected.emplace_back("key " + text, Value::string(text));
  }
  Value nested = Value::dictionary();
  // Puts an escaped key and an escaped string below the top level, next to a number that has to
  // keep its type.
  nested.asDictionary()->set("escape\x1B", Value::array({Value::string("a\x01"), Value::int32(3)}));
  expected.emplace_back("nested", nested);
  for (const auto& [key, value] : expected) {
    ASSERT_EQ(pm::printSettingsSetValue(settings->pmPrintSettings(), key, value), kNoErr);
  }

  std::unique_ptr<CQOLYPTHandleAllocate> handle;
  ASSERT_EQ(settings->flattenPrintSettings(handle), kNoErr);
  ASSERT_EQ(handle->setIsLocked(true), kNoErr);
  // The length comes from the handle and not from a terminating zero byte.
  const std::string xml(*handle->handle(), handle->size());
  EXPECT_NE(xml.find("<key>key plain</key>"), std::string::npos);  // ordinary ones as they are
  EXPECT_NE(xml.find("<string>plain</string>"), std::string::npos);
  auto ticket = CQOLYPTPMTicket::create();
  ASSERT_EQ(ticket->createTicketFromHandle(handle->handle()), kNoErr);
  for (const auto& [key, value] : expected) {
    Value read;
    // Read from the ticket directly, because the nested entry is a dictionary and the whole value
    // is compared.
    ASSERT_EQ(pm::ticketGetItem(ticket->pmTicket(), key, &read), kNoErr) << key;
    EXPECT_EQ(read, value) << key;
  }
}

TEST(PMPrintSettings, TicketTypesTravelAndABrokenEscapeIsNoTicket) {
  pm::Ticket* ticket = nullptr;
  pm::Ticket* sub = nullptr;
  ASSERT_EQ(pm::createTicket(&ticket), kNoErr);
  ASSERT_EQ(pm::createTicket(&sub), kNoErr);
  // The control characters are in an item of the inner ticket and in the type under which it is
  // stored, so both have to survive the XML.
  ASSERT_EQ(pm::ticketSetItem(sub, "k", yuld::Value::string("\x02")), kNoErr);
  ASSERT_EQ(pm::ticketSetTicket(ticket, "type\x03", sub), kNoErr);
  yuld::Bytes xml;
  ASSERT_EQ(pm::ticketToXML(ticket, &xml), kNoErr);
  pm::Ticket* read = nullptr;
  ASSERT_EQ(pm::xmlToTicket(xml, &read), kNoErr);
  pm::Ticket* readSub = nullptr;
  ASSERT_EQ(pm::ticketGetTicket(read, "type\x03", 0, &readSub), kNoErr);
  yuld::Value value;
  ASSERT_EQ(pm::ticketGetItem(readSub, "k", &value), kNoErr);
  EXPECT_EQ(value.stringOr(), "\x02");
  // readSub is reached through read and gets no release of its own.
  for (pm::Ticket* made : {ticket, sub, read}) pm::ticketRelease(made);

  // After the mark, each "%" needs two hexadecimal digits. These have one, none, a second
  // character that is no digit, and two that are none.
  for (const char* escape : {"%4", "%", "%4G", "%zz"}) {
    const std::string broken =
        std::string("<plist><dict><key>Items</key><dict><key>k</key><string>") + "\xEF\xB7\x90" +
        escape + "</string></dict></dict></plist>";
    pm::Ticket* none = nullptr;
    // A damaged escape makes the whole text unreadable as a ticket: the caller gets a parse error
    // and no object, rather than a string with the escape left in.
    EXPECT_EQ(pm::xmlToTicket(yuld::Bytes(broken.begin(), broken.end()), &none),
              pm::kStatusXMLParse)
        << escape;
    EXPECT_EQ(none, nullptr);
  }
}
